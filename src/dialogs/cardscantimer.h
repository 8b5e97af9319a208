#pragma once
// The reader-scan polling of a card dialog: armed (C9) when the dialog becomes active (and
// it is not polling already), a poll (C8) every interval while it runs, stopped when the
// dialog is hidden, and each card presented at the door station's reader handed on by
// CardScanned. A tick does nothing while a device operation runs, and the timer is off
// during its own exchange.

#include <QObject>
#include <QString>

class QTimer;
class QWidget;
class TDeviceLink;

class TCardScanTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int DialogIntervalMs = 200;

    // Watches dialog, which owns the timer.
    TCardScanTimer(TDeviceLink &link, int intervalMs, QWidget *dialog);

    bool IsRunning() const { return FRunning; }
    // Arms the reader when a door station is linked ("Communication error!" when it does
    // not acknowledge), then starts polling.
    void Arm();
    // Polls again without arming (after a refused OK).
    void Start();
    void Stop();
    // What a timer tick does: one poll, unless a device operation runs or nothing is linked.
    void Poll();

signals:
    void CardScanned(const QString &cardNo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:

    TDeviceLink &FLink;
    QTimer *FTimer;
    // Polling is wanted; the timer itself is off while a poll runs.
    bool FRunning = false;
};
