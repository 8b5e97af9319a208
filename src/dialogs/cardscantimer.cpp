#include "dialogs/cardscantimer.h"

#include "shell/messagehelpers.h"
#include "shell/uiaction.h"
#include "bus/devicelink.h"
#include "i18n/textcatalogue.h"
#include "shell/operationgate.h"
#include "workbench/operations/cardreaderscan.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

TCardScanTimer::TCardScanTimer(TDeviceLink &link, int intervalMs, QWidget *dialog)
    : QObject(dialog), FLink(link), FTimer(new QTimer(this))
{
    FTimer->setInterval(intervalMs);
    connect(FTimer, &QTimer::timeout, this, UiSlot([this] { Poll(); }));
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

void TCardScanTimer::Arm()
{
    if (FLink.DeviceLinked()) {
        bool armed = false;
        {
            TBusyScope busy;
            armed = ResetCardScan(FLink);
        }
        if (!armed)
            ShowError(Text(u"APP_CommError"));
    }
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
    if (TOperationGate::Busy() || !FLink.DeviceLinked())
        return;
    FTimer->stop();
    // Polling goes on after this tick whatever happens in it, unless the owner stopped it
    // meanwhile (OK, closing).
    struct TRestart
    {
        TCardScanTimer &Scan;
        ~TRestart()
        {
            if (Scan.FRunning)
                Scan.FTimer->start();
        }
    } restart{*this};
    std::optional<TScannedCard> scanned;
    {
        TBusyScope busy;
        scanned = PollCardReader(FLink);
    }
    if (scanned) {
        if (!scanned->Rearmed)
            ShowError(Text(u"APP_CommError"));
        emit CardScanned(scanned->CardNo);
    }
}
