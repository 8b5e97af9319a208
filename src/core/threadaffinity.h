#pragma once
// Which thread an entry point runs on. The windows, the bus session and the link's bus thread
// belong to the application's own thread (the window thread; vql27ctl's main thread); calls
// from elsewhere are caught in debug builds.

#include <QCoreApplication>
#include <QThread>

// The calling thread is the application's own; false while no application exists.
inline bool OnApplicationThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// Debug builds stop when where is entered from another thread than the application's (once
// there is an application).
inline void AssertApplicationThread([[maybe_unused]] const char *where)
{
    Q_ASSERT_X(!QCoreApplication::instance() || OnApplicationThread(), where,
               "entered from another thread than the application's");
}
