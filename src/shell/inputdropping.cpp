/*
 * Runs one pass over the application's pending events while an application-wide event filter
 * swallows user input. TUserInputFilter notes which modal widget was active when it was made, and
 * lets through input for a different modal dialog that has become active since. The filter exists
 * only while ProcessEventsDroppingInput runs: its constructor installs it and its destructor
 * removes it.
 */
#include "shell/inputdropping.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Filters the whole application for as long as it exists.
class TUserInputFilter : public QObject
{
public:
    explicit TUserInputFilter(QCoreApplication *application)
        : FApplication(application), FModalAtStart(QApplication::activeModalWidget())
    {
        FApplication->installEventFilter(this);
    }
    ~TUserInputFilter() override { FApplication->removeEventFilter(this); }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // Returning true swallows the event; anything that is not user input passes.
        return IsUserInputEvent(event) && !ForDialogOpenedMeanwhile(receiver);
    }

private:
    // The receiver is (inside) a modal dialog that came up after the filtering began.
    bool ForDialogOpenedMeanwhile(QObject *receiver) const
    {
        QWidget *modal = QApplication::activeModalWidget();
        // With no modal dialog, or the same one as at the start, the input is dropped.
        if (!modal || modal == FModalAtStart)
            return false;
        // Input addressed to the native window arrives with a QWindow receiver, matched through
        // the dialog's window handle.
        if (auto *window = qobject_cast<QWindow *>(receiver))
            return window == modal->windowHandle();
        auto *widget = qobject_cast<QWidget *>(receiver);
        // Child widgets of the new dialog count as inside it, so its buttons and fields receive
        // clicks and keys.
        return widget && (widget == modal || modal->isAncestorOf(widget));
    }

    QCoreApplication *FApplication;
    QPointer<QWidget> FModalAtStart;
};

} // namespace

bool IsUserInputEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return true;
    // Only close requests from the window system are dropped; programmatic closes pass.
    case QEvent::Close:
        // Since Qt 6.3 a dialog closes itself (done()) through a close event of its own.
        return event->spontaneous();
    default:
        return false;
    }
}

void ProcessEventsDroppingInput()
{
    QCoreApplication *application = QCoreApplication::instance();
    // Without an application object there are no events to process.
    if (!application)
        return;
    // Destroyed when this function returns, which removes the filter from the application.
    const TUserInputFilter filter(application);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
