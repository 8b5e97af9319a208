// The application object's net around every event: on the window thread an exception is
// caught and shown, and the gate is held only by the actions under way (an event that comes
// while nothing runs sees the window free, one inside an action sees it busy); on the bus
// thread or a worker
// (a serial port opening there makes its notifiers) the event is delivered as it is and the
// window's gate is not touched.

#include "app/vqlapplication.h"
#include "shell/operationgate.h"
#include "shell/uiaction.h"
#include "support/scriptedprompter.h"

#include <QEvent>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>
#include <stdexcept>

namespace {

// Records what it saw while an event was delivered to it.
class TEventProbe : public QObject
{
public:
    int Delivered = 0;
    bool GateBusy = false;
    bool Throw = false;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++Delivered;
        GateBusy = TOperationGate::Busy();
        if (Throw)
            throw std::runtime_error("handler failed");
        return true;
    }
};

} // namespace

class TestVqlApplication : public QObject
{
    Q_OBJECT

private slots:
    void anEventOnTheWindowThreadHasItsErrorCaught()
    {
        TScriptedPrompter prompter;
        TEventProbe probe;
        probe.Throw = true;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&probe, &event);
        QCOMPARE(probe.Delivered, 1);
        QVERIFY(!TOperationGate::Busy());
        QCOMPARE(prompter.MessageTexts(), QStringList{"handler failed"});
    }

    // A newly linked station's event decides by the gate whether to wait: it must see the
    // window free when nothing runs, or it waits for ever.
    void theGateIsHeldByTheActionsUnderWayOnly()
    {
        TEventProbe probe;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&probe, &event);
        QVERIFY(!probe.GateBusy);
        RunUiAction([&] { QCoreApplication::sendEvent(&probe, &event); });
        QCOMPARE(probe.Delivered, 2);
        QVERIFY(probe.GateBusy);
        // The end of an action is announced once nothing is under way.
        QSignalSpy idle(&TOperationGate::Instance(), &TOperationGate::Idle);
        QTRY_COMPARE(idle.count(), 1);
    }

    void anEventOnAnotherThreadLeavesTheGateAlone()
    {
        // The window thread waits meanwhile: the gate is read there undisturbed.
        int delivered = 0;
        bool gateBusy = true;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            TEventProbe probe;
            QEvent event(QEvent::User);
            QCoreApplication::sendEvent(&probe, &event);
            // A child made there is announced to its parent through the application too.
            QObject child(&probe);
            delivered = probe.Delivered;
            gateBusy = probe.GateBusy;
        }));
        thread->start();
        QVERIFY(thread->wait(10000));
        QCOMPARE(delivered, 1);
        QVERIFY(!gateBusy);
    }
};

int main(int argc, char *argv[])
{
    TVqlApplication application(argc, argv);
    TestVqlApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vqlapplication.moc"
