#include "dialogs/cardscantimer.h"

#include "bus/devicelink.h"
#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"
#include "shell/operationgate.h"
#include "shell/operationrun.h"
#include "shell/uiaction.h"
#include "workbench/operations/cardreaderscan.h"

#include <QEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

TCardScanTimer::TCardScanTimer(TDeviceLink &link, int intervalMs, QObject *owner)
    : QObject(owner), FLink(link), FTimer(new QTimer(this))
{
    FTimer->setInterval(intervalMs);
    // A tick deferred past an operation polls only if polling is still wanted.
    connect(FTimer, &QTimer::timeout, this, WhenIdleSlot(this, [this] {
        if (FRunning)
            Poll();
    }));
}

void TCardScanTimer::FollowDialog(QWidget *dialog)
{
    dialog->installEventFilter(this);
}

bool TCardScanTimer::eventFilter(QObject *watched, QEvent *event)
{
    // An activation can arrive late, after OK has closed the dialog: a closed dialog arms
    // nothing.
    if (event->type() == QEvent::WindowActivate && !FRunning && static_cast<QWidget *>(watched)->isVisible())
        RunUiAction([this] { Arm(); });
    else if (event->type() == QEvent::Hide)
        Stop();
    return false;
}

bool TCardScanTimer::ArmReader()
{
    if (RunOperation([this] { return ResetCardScan(FLink); }, FOperationEnd))
        return true;
    ShowError(Text(u"APP_CommError"));
    return false;
}

void TCardScanTimer::Arm()
{
    if (FLink.DeviceLinked())
        ArmReader();
    Start();
}

void TCardScanTimer::Start()
{
    FRunning = true;
    FTimer->start();
}

void TCardScanTimer::Stop()
{
    FRunning = false;
    FTimer->stop();
}

void TCardScanTimer::Poll()
{
    if (TOperationGate::Busy() || !FLink.DeviceLinked() || (FGate && !FGate()))
        return;
    FTimer->stop();
    // Polling goes on after this tick whatever happens in it, unless the owner stopped it
    // meanwhile (OK, closing, an unchecked box).
    const auto restart = qScopeGuard([this] {
        if (FRunning)
            FTimer->start();
    });
    std::optional<TScannedCard> scanned;
    {
        const TBusyScope busy;
        scanned = PollCardReader(FLink);
    }
    if (!scanned)
        return;
    if (!scanned->Rearmed)
        ShowError(Text(u"APP_CommError"));
    emit CardScanned(scanned->CardNo);
}
