/*
 * A single background thread runs posted jobs one at a time, in the order Post queues them. Post,
 * Run and the destructor share the deque and the stop flag under one mutex, and the condition
 * variable wakes the thread. Drain queues a marker job and blocks until it has run.
 */
#include "shell/operationworker.h"

#include <utility>

TOperationWorker &TOperationWorker::Instance()
{
    static TOperationWorker worker;
    return worker;
}

TOperationWorker::TOperationWorker() : FThread([this] { Run(); }) {}

TOperationWorker::~TOperationWorker()
{
    {
        const std::lock_guard lock(FLock);
        FStopping = true;
    }
    FWake.notify_one();
    FThread.join();
}

void TOperationWorker::Post(std::function<void()> job)
{
    {
        const std::lock_guard lock(FLock);
        FJobs.push_back(std::move(job));
    }
    FWake.notify_one();
}

void TOperationWorker::Drain()
{
    // Called from the worker itself, the marker would queue behind the caller's own job and never
    // run, so Drain returns at once.
    if (OnWorker())
        return;
    std::mutex lock;
    std::condition_variable ran;
    bool done = false;
    Post([&] {
        const std::lock_guard guard(lock);
        done = true;
        ran.notify_one();
    });
    std::unique_lock wait(lock);
    ran.wait(wait, [&] { return done; });
}

void TOperationWorker::Run()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(FLock);
            FWake.wait(lock, [this] { return FStopping || !FJobs.empty(); });
            // Stopping does not drop the queue: Run returns only once no job is left, so the
            // destructor's join waits for queued jobs.
            if (FJobs.empty())
                return;
            job = std::move(FJobs.front());
            FJobs.pop_front();
        }
        job();
    }
}
