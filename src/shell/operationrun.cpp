#include "shell/operationrun.h"

#include "core/threadaffinity.h"
#include "shell/operationgate.h"
#include "shell/operationworker.h"
#include "shell/uiaction.h"

#include <QApplication>
#include <QEventLoop>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// The end of a job on the worker, as the waiting window thread sees it.
class TJobEnd
{
public:
    void Finish()
    {
        {
            const std::lock_guard lock(FLock);
            FDone = true;
        }
        FChanged.notify_all();
    }
    // Blocks until the job has ended; at once when it has.
    void Wait()
    {
        std::unique_lock lock(FLock);
        FChanged.wait(lock, [this] { return FDone; });
    }

    // The loop waiting for the end: only touched on the window thread.
    QPointer<QEventLoop> Loop;

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    bool FDone = false;
};

// Starts view and the busy cursor for a scope, and ends them on every way out.
class TRunningScope
{
public:
    explicit TRunningScope(TOperationView *view) : FView(view)
    {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        if (FView)
            FView->OperationStarted();
    }
    ~TRunningScope()
    {
        if (FView)
            FView->OperationEnded();
        QApplication::restoreOverrideCursor();
    }
    TRunningScope(const TRunningScope &) = delete;
    TRunningScope &operator=(const TRunningScope &) = delete;

private:
    TBusyScope FBusy{true};
    TOperationView *FView;
};

} // namespace

void AwaitOnWorker(const std::function<void()> &job, TOperationView *view)
{
    TOperationWorker &worker = TOperationWorker::Instance();
    if (!OnApplicationThread() || worker.OnWorker()) {
        job();
        return;
    }
    const TRunningScope running(view);
    auto end = std::make_shared<TJobEnd>();
    QEventLoop loop;
    end->Loop = &loop;
    // The job refers to the caller's frame: this function returns only after it ended.
    worker.Post([&job, end] {
        job();
        end->Finish();
        QMetaObject::invokeMethod(qApp, [end] {
            if (end->Loop)
                end->Loop->quit();
        }, Qt::QueuedConnection);
    });
    loop.exec();
    // The loop also ends when the application quits: the job is still waited for.
    end->Wait();
}

void PostToWorker(QObject *receiver, std::function<void()> job, std::function<void()> done)
{
    TOperationWorker::Instance().Post([guard = QPointer<QObject>(receiver), job = std::move(job), done = std::move(done)] {
        job();
        // What the job found is taken in once no user action is under way where the
        // receiver is (not in the middle of a question): a card read meanwhile is not
        // added to a list that is being downloaded.
        QMetaObject::invokeMethod(qApp, [guard, done] {
            if (guard)
                RunWhenFree(guard, done);
        }, Qt::QueuedConnection);
    });
}
