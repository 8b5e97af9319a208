// The bus session's thread is replaced (Setting > Com OK) and stopped (closing the window)
// on the window thread while other threads ask the device link: the card reader's polls on
// the operation worker, and any thread that asks the link directly. None of them may meet
// a bus thread that is going or gone (the sanitizers report it if one does).

#include "app/bussession.h"
#include "bus/rs485commthread.h"
#include "shell/operationrun.h"
#include "shell/operationworker.h"
#include "support/programstate.h"
#include "support/testfiles.h"
#include "workbench/operations/cardreaderscan.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <atomic>
#include <thread>

class TestBusSession : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;

    // Replaces or stops and starts the bus thread again and again.
    static void CycleThreads(TBusSession &session, bool restart)
    {
        for (int cycle = 0; cycle < 25; ++cycle) {
            if (restart) {
                session.Restart();
            } else {
                session.Stop();
                session.Start();
            }
            QCoreApplication::processEvents();
        }
    }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        // COM1 leads nowhere: each bus thread keeps trying to open it (and never this
        // machine's own first serial port).
        ResetProgramState(FFolder.Path());
        QVERIFY(QDir(FFolder.Path()).mkpath(QStringLiteral("ports")));
        QVERIFY(QFile::link(FFolder.FilePath(QStringLiteral("no-such-device")), FFolder.FilePath(QStringLiteral("ports/COM1"))));
    }

    void cycles_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("Setting > Com OK") << true;
        QTest::newRow("closing and starting again") << false;
    }

    // A thread of its own asks the link without a pause while the bus thread is replaced.
    void aThreadAskingTheLinkMeetsNoThreadGoing_data() { cycles_data(); }
    void aThreadAskingTheLinkMeetsNoThreadGoing()
    {
        QFETCH(bool, restart);
        TBusSession session;
        session.Start();
        std::atomic<bool> done{false};
        std::atomic<int> asked{0};
        std::thread asker([&] {
            TDeviceLink &link = session.Link();
            while (!done) {
                link.DeviceLinked();
                link.ParamVer();
                link.SetDetectDev(link.DetectDev());
                link.Tracing();
                ++asked;
            }
        });
        CycleThreads(session, restart);
        done = true;
        asker.join();
        QVERIFY(asked > 0);
        session.Stop();
        QVERIFY(!session.CommThread());
    }

    // The card reader's polls, each given to the worker as the last one ended, go on while
    // the bus thread is replaced: the replacement waits for the poll under way.
    void readerPollsBesideReplacedThreads_data() { cycles_data(); }
    void readerPollsBesideReplacedThreads()
    {
        QFETCH(bool, restart);
        TBusSession session;
        session.Start();
        QObject receiver;
        bool polling = true;
        int polls = 0;
        std::function<void()> poll = [&] {
            RunInBackground(&receiver, [&session] { return PollCardReader(session.Link()); },
                            [&](TOperationResult<std::optional<TScannedCard>> &) {
                                ++polls;
                                if (polling)
                                    poll();
                            });
        };
        poll();
        CycleThreads(session, restart);
        polling = false;
        TOperationWorker::Instance().Drain();
        QCoreApplication::processEvents();
        QVERIFY(polls > 0);
        session.Stop();
    }
};

QTEST_MAIN(TestBusSession)
#include "tst_bussession.moc"
