#pragma once
// For a test's hook that runs on the operation worker (a link's BeforeExecute, an
// operation's body): looks at widgets on the window thread and waits for the answer.
// What the operation posted before is shown by then, as the window thread takes its
// events in order.

#include <QCoreApplication>
#include <QThread>

#include <functional>

inline void OnWindowThread(const std::function<void()> &look)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread())
        look();
    else
        QMetaObject::invokeMethod(application, look, Qt::BlockingQueuedConnection);
}
