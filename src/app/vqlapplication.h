#pragma once
// The application object: a last net that keeps exceptions from crossing the window
// thread's event loop; every event there runs as a user action.

#include <QApplication>

class TVqlApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};
