#include "app/vqlapplication.h"

#include "shell/uiboundary.h"

#include <QThread>

bool TVqlApplication::notify(QObject *receiver, QEvent *event)
{
    // Events delivered on the bus thread or a worker (the notifiers a serial port makes as it
    // opens) are no user action: they neither hold the window's operation gate nor show a
    // message from there.
    if (QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    // On the window thread an exception stops here. The gate is not taken for the event
    // itself: the actions it starts take it (every connection runs through UiSlot, RunUiAction
    // or RunUiTick). Held for every event, it would make each handler see the window busy,
    // so a newly linked station, a change of the link and every tick would wait for ever.
    bool handled = false;
    CatchUiErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
