// Running a device operation on the worker from the window thread: where it runs, what the
// window does meanwhile, in which order progress, the view and the messages come, how a
// failure and a cancel are told, and the state the gate reports.

#include "shell/operationgate.h"
#include "shell/operationrun.h"
#include "shell/uiaction.h"
#include "support/scriptedprompter.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Records what the window thread sees, in order.
class TRecordingView : public TOperationView
{
public:
    explicit TRecordingView(QStringList &log) : FLog(log) {}
    void OperationStarted() override { FLog.append(QStringLiteral("started")); }
    void OperationEnded() override { FLog.append(QStringLiteral("ended")); }

private:
    QStringList &FLog;
};

// On the worker, which has no event loop: waits until ready (at most 5 s).
bool WaitOnWorker(const std::function<bool()> &ready)
{
    for (int waited = 0; !ready() && waited < 5000; ++waited)
        QThread::msleep(1);
    return ready();
}

} // namespace

class TestOperationRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<TScriptedPrompter> FPrompter;

private slots:
    void init() { FPrompter = std::make_unique<TScriptedPrompter>(); }
    void cleanup()
    {
        FPrompter.reset();
        QTRY_VERIFY(!TOperationGate::Busy());
    }

    void theOperationRunsOnTheWorkerWhileTheWindowThreadGoesOn()
    {
        // The operation waits for timer ticks that only a running window thread delivers.
        QTimer ticker;
        std::atomic<int> ticks{0};
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(1);
        QThread *ranOn = nullptr;
        bool runningSeen = false;
        const int value = RunOperation([&] {
            ranOn = QThread::currentThread();
            WaitOnWorker([&] { return ticks.load() >= 3; });
            runningSeen = TOperationGate::OperationRunning() && TOperationGate::Busy();
            return ticks.load() >= 3 ? 42 : -1;
        });
        QCOMPARE(value, 42);
        QVERIFY(ranOn != QThread::currentThread());
        QVERIFY(runningSeen);
        QVERIFY(!TOperationGate::OperationRunning());
    }

    // What the operation reports comes back in order, between the view's start and end;
    // the gate says so once each way, and Idle comes after the action.
    void progressComesInOrderBetweenTheViewsStartAndEnd()
    {
        QStringList log;
        TRecordingView view(log);
        QSignalSpy running(&TOperationGate::Instance(), &TOperationGate::OperationRunningChanged);
        QSignalSpy idle(&TOperationGate::Instance(), &TOperationGate::Idle);
        QObject receiver;
        RunOperation([&] {
            for (int step = 1; step <= 3; ++step)
                QMetaObject::invokeMethod(&receiver, [&log, step] { log.append(QString::number(step)); });
        }, &view);
        QCOMPARE(log, QStringList({"started", "1", "2", "3", "ended"}));
        QCOMPARE(running.size(), 2);
        QCOMPARE(running.at(0).at(0).toBool(), true);
        QCOMPARE(running.at(1).at(0).toBool(), false);
        QCOMPARE(idle.size(), 0);
        QTRY_COMPARE(idle.size(), 1);
    }

    // A failure is told once the view has ended and the cursor is back; it ends the user
    // action. A cancel is told as information, in the operation's words or the caller's.
    void failuresAndCancelsAreToldAfterTheViewEnded_data()
    {
        QTest::addColumn<int>("thrown");
        QTest::addColumn<QString>("cancelledKey");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("failure") << 0 << QString() << int(TMessageKind::Error) << "Download failed,Please try again! Code:30";
        QTest::newRow("cancel") << 1 << QString() << int(TMessageKind::Info)
                                << "Restore cancelled: 300 of 1000 cards written. The door station now holds these "
                                   "300 cards.";
        QTest::newRow("cancel, the caller's words")
            << 1 << "APP_CardDownloadCancelled" << int(TMessageKind::Info)
            << "Download cancelled: 300 of 1000 cards written. The door station now holds these 300 cards.";
    }
    void failuresAndCancelsAreToldAfterTheViewEnded()
    {
        QFETCH(int, thrown);
        QFETCH(QString, cancelledKey);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QStringList log;
        TRecordingView view(log);
        FPrompter->WhileAsked = [&](const TPromptRecord &) { log.append(QStringLiteral("message")); };
        bool after = false;
        const bool completed = RunUiAction([&] {
            AwaitOperation([&] {
                if (thrown == 0)
                    throw EOperationFailure(QStringLiteral("APP_DownloadFail"), quint8('0'));
                throw EOperationCancelled(QStringLiteral("APP_RestoreCancelled"), {"300", "1000"});
            }, &view).Take(cancelledKey);
            after = true;
        });
        QVERIFY(!completed);
        QVERIFY(!after);
        QCOMPARE(log, QStringList({"started", "ended", "message"}));
        QCOMPARE(FPrompter->Messages().size(), 1);
        QCOMPARE(int(FPrompter->Messages().at(0).MessageKind), kind);
        QCOMPARE(FPrompter->Messages().at(0).Text, text);
        QVERIFY(!FPrompter->Messages().at(0).WaitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void anotherErrorGoesOnUpToTheAction()
    {
        bool caught = false;
        try {
            RunOperation([] { throw std::runtime_error("bus gone"); });
        } catch (const std::runtime_error &) {
            caught = true;
        }
        QVERIFY(caught);
        QVERIFY(FPrompter->Messages().isEmpty());
        QVERIFY(!TOperationGate::OperationRunning());
    }

    // Background work never holds up the window, runs after what was given before it (two
    // exchanges never overlap), and tells a receiver that has gone nothing.
    void backgroundWorkQueuesBehindAndSkipsAGoneReceiver()
    {
        QStringList order;
        auto receiver = std::make_unique<QObject>();
        bool toldGone = false;
        std::atomic<bool> release{false};
        RunInBackground(receiver.get(), [&] {
            WaitOnWorker([&] { return release.load(); });
            order.append(QStringLiteral("first"));
            return 1;
        }, [&](TOperationResult<int> &) { toldGone = true; });
        receiver.reset();
        QObject kept;
        int told = 0;
        RunInBackground(&kept, [&] { order.append(QStringLiteral("second")); return 2; },
                        [&](TOperationResult<int> &result) { told = result.Take(); });
        QVERIFY(!TOperationGate::Busy());
        release = true;
        const int third = RunOperation([&] { order.append(QStringLiteral("third")); return 3; });
        QCOMPARE(third, 3);
        QCOMPARE(order, QStringList({"first", "second", "third"}));
        QTRY_COMPARE(told, 2);
        QVERIFY(!toldGone);
    }
};

QTEST_MAIN(TestOperationRun)
#include "tst_operationrun.moc"
