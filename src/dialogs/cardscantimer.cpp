#include "dialogs/cardscantimer.h"

#include "bus/devicelink.h"
#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"
#include "shell/operationrun.h"
#include "shell/uiaction.h"
#include "workbench/operations/cardreaderscan.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

TCardScanTimer::TCardScanTimer(TDeviceLink &link, int intervalMs, QObject *owner)
    : QObject(owner), FLink(link), FTimer(new QTimer(this))
{
    FTimer->setInterval(intervalMs);
    connect(FTimer, &QTimer::timeout, this, [this] {
        if (FRunning)
            Poll();
    });
}

void TCardScanTimer::FollowDialog(QWidget *dialog)
{
    dialog->installEventFilter(this);
}

bool TCardScanTimer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        ArmWhenActive(static_cast<QWidget *>(watched));
    else if (event->type() == QEvent::Hide)
        Stop();
    return false;
}

void TCardScanTimer::ArmWhenActive(QWidget *dialog)
{
    // An activation that comes while an action runs in the dialog (OK pressed before the
    // dialog was activated) arms once that action is over, not in the middle of it. It can
    // arrive late, after OK has closed the dialog: a closed dialog arms nothing.
    RunWhenFree(this, [this, dialog = QPointer<QWidget>(dialog)] {
        if (dialog && !FRunning && dialog->isVisible())
            Arm();
    });
}

bool TCardScanTimer::ArmReader()
{
    if (RunOperation([this] { return ResetCardScan(FLink); }, FView))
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
    if (FPolling)
        return;
    RunUiTick(this, [this] {
        if (!FLink.DeviceLinked() || (FGate && !FGate()))
            return;
        FTimer->stop();
        FPolling = true;
        RunInBackground(this, [link = &FLink] { return PollCardReader(*link); },
                        [this](TOperationResult<std::optional<TScannedCard>> &polled) {
                            FPolling = false;
                            // Stopped meanwhile (OK, closing, an unchecked box): nothing more.
                            if (!FRunning)
                                return;
                            FTimer->start();
                            const std::optional<TScannedCard> scanned = polled.Take();
                            if (!scanned)
                                return;
                            if (!scanned->Rearmed)
                                ShowError(Text(u"APP_CommError"));
                            emit CardScanned(scanned->CardNo);
                        });
    });
}
