#include "workbench/inputdropping.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

// Filters the whole application for as long as it exists.
class TUserInputFilter : public QObject
{
public:
    explicit TUserInputFilter(QCoreApplication *application) : FApplication(application)
    {
        FApplication->installEventFilter(this);
    }
    ~TUserInputFilter() override { FApplication->removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override { return IsUserInputEvent(event); }

private:
    QCoreApplication *FApplication;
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
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

void ProcessEventsDroppingInput()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    const TUserInputFilter filter(application);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
