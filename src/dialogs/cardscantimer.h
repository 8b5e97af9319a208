#pragma once
// The polling of the door station's card reader, as the card dialogs and the card-file
// page use it: armed (C9) on request, a poll (C8) every interval while it runs, and each
// card presented at the reader handed on by CardScanned. The poll runs on the operation
// worker without holding up the window. A tick polls only while no user action is under
// way where the owner is (TOperationGate::FreeFor), a door station is linked and the
// owner's gate lets it (the page: while it shows); one that does not is let go. What a
// poll found is handed on once no action is under way there. The timer is off during its own poll and runs on afterwards
// unless polling was stopped meanwhile (then what the poll found is let go too).

#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class QWidget;
class TDeviceLink;
class TOperationView;

class TCardScanTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int DialogIntervalMs = 200;

    TCardScanTimer(TDeviceLink &link, int intervalMs, QObject *owner);

    // A dialog's polling: armed when the dialog becomes active (and it is not polling
    // already), stopped when the dialog is hidden.
    void FollowDialog(QWidget *dialog);
    // What shows while the reader is armed (a page: the workbench's view).
    void SetOperationView(TOperationView *view) { FView = view; }
    // A further condition for a poll; a tick it refuses does nothing.
    void SetPollGate(std::function<bool()> gate) { FGate = std::move(gate); }

    QTimer *Timer() const { return FTimer; }
    bool IsRunning() const { return FRunning; }
    // Arms the reader: true when the device acknowledged it; otherwise "Communication
    // error!" is shown.
    bool ArmReader();
    // Arms the reader when a door station is linked, then starts polling.
    void Arm();
    // Polls again without arming (after a refused OK).
    void Start();
    void Stop();
    // What a timer tick does while polling is wanted: one poll, unless a user action is
    // under way, nothing is linked or the gate refuses it.
    void Poll();

signals:
    void CardScanned(const QString &cardNo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ArmWhenActive(QWidget *dialog);

    TDeviceLink &FLink;
    QTimer *FTimer;
    std::function<bool()> FGate;
    TOperationView *FView = nullptr;
    // Polling is wanted; the timer itself is off while a poll runs.
    bool FRunning = false;
    bool FPolling = false;
};
