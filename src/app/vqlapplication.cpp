#include "app/vqlapplication.h"

#include "shell/uiaction.h"

bool TVqlApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    RunUiAction([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
