#include "shell/operationgate.h"

#include "shell/uiaction.h"

#include <QPointer>
#include <QTimer>

#include <deque>
#include <memory>
#include <utility>

namespace {

int busyDepth = 0;
std::deque<std::function<void()>> deferred;

// Runs what waited, one action per turn of the event loop, as long as nothing new started.
void RunDeferred()
{
    if (busyDepth > 0 || deferred.empty())
        return;
    std::function<void()> action = std::move(deferred.front());
    deferred.pop_front();
    if (!deferred.empty())
        QTimer::singleShot(0, [] { RunDeferred(); });
    action();
}

} // namespace

bool TOperationGate::Busy()
{
    return busyDepth > 0;
}

void TOperationGate::RunWhenIdle(std::function<void()> action)
{
    if (busyDepth == 0 && deferred.empty()) {
        action();
        return;
    }
    deferred.push_back(std::move(action));
}

TBusyScope::TBusyScope()
{
    ++busyDepth;
}

TBusyScope::~TBusyScope()
{
    if (--busyDepth == 0 && !deferred.empty())
        QTimer::singleShot(0, [] { RunDeferred(); });
}

std::function<void()> WhenIdleSlot(QObject *receiver, std::function<void()> action)
{
    auto waiting = std::make_shared<bool>(false);
    return [guard = QPointer<QObject>(receiver), waiting, action = std::move(action)] {
        if (*waiting)
            return;
        *waiting = true;
        TOperationGate::RunWhenIdle([guard, waiting, action] {
            *waiting = false;
            if (guard)
                RunUiAction(action);
        });
    };
}
