#include "app/vqlapplication.h"

#include "shell/uiaction.h"

#include <QThread>

bool TVqlApplication::notify(QObject *receiver, QEvent *event)
{
    // Events delivered on the bus thread or a worker (the notifiers a serial port makes as it
    // opens) are no user action: they neither hold the window's operation gate nor show a
    // message from there.
    if (QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    bool handled = false;
    RunUiAction([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
