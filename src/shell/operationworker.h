#pragma once
// The one thread device operations run on, so that the window thread never waits for the
// bus: jobs run one after another in the order they were given, so two operations never
// exchange with the door station at the same time.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class TOperationWorker
{
public:
    static TOperationWorker &Instance();

    TOperationWorker();
    ~TOperationWorker();
    TOperationWorker(const TOperationWorker &) = delete;
    TOperationWorker &operator=(const TOperationWorker &) = delete;

    // Runs job on the worker after every job given before it. A job must not throw.
    void Post(std::function<void()> job);
    // Blocks until every job given so far has run (before what they use goes away).
    void Drain();
    // The calling thread is this worker.
    bool OnWorker() const { return std::this_thread::get_id() == FThread.get_id(); }

private:
    void Run();

    std::mutex FLock;
    std::condition_variable FWake;
    std::deque<std::function<void()>> FJobs;
    bool FStopping = false;
    std::thread FThread;
};
