// The command-line tool as a program on a pseudo-terminal: signals in the middle of a
// restore, an apply and a trace; a trace whose reader goes away; two programs on one port.
// Each run gets its own temporary folder, which must be empty again when it ends.

#include "device/devicedata.h"
#include "doorstationsim.h"
#include "simnamerecord.h"
#include "support/quickwait.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <memory>

using DoorSim::TDoorStationState;

namespace {
constexpr quint8 CardsWrite = 0xC4;
constexpr quint8 TraceStart = 0x90;
constexpr quint8 TraceStop = 0x92;
constexpr int FileCards = 150;
constexpr int RunMs = 20000;
} // namespace

class TestVql27CtlProcess : public QObject
{
    Q_OBJECT

private:
    TTestFolder FFolder;
    std::unique_ptr<TDoorStationSim> FSim;

    QString TempFolder() const { return FFolder.FilePath(QStringLiteral("tmp")); }

    // vql27ctl --port <the station> arguments; through a shell line when given one, which
    // gets the program and its arguments as "$@".
    std::unique_ptr<QProcess> Start(const QStringList &arguments, const QString &shellLine = QString())
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), TempFolder());
        environment.insert(QStringLiteral("HOME"), FFolder.FilePath(QStringLiteral("home")));
        process->setProcessEnvironment(environment);
        const QStringList line = QStringList{QStringLiteral(VQL_BIN_DIR "/vql27ctl"), QStringLiteral("--port"),
                                             FSim->SlavePath()}
                                 + arguments;
        if (shellLine.isEmpty())
            process->start(line.first(), line.mid(1));
        else
            process->start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), shellLine, QStringLiteral("bash")} + line);
        if (!process->waitForStarted())
            qFatal("vql27ctl did not start: %s", qPrintable(process->errorString()));
        return process;
    }

    int Count(quint8 code) const
    {
        int count = 0;
        for (const TSimReceivedFrame &frame : FSim->ReceivedFrames())
            count += frame.Code == code ? 1 : 0;
        return count;
    }

    // The project file of the simulated station's own tags, and a card file of FileCards cards.
    QString ProjectFile()
    {
        TDevice_VQL27X device;
        device.Init();
        device.ProjectName = QStringLiteral("Project");
        device.DeviceName = QStringLiteral("Door 1");
        device.Unlockcode1 = "1111";
        device.Unlockcode2 = "2222";
        const QString path = FFolder.FilePath(QStringLiteral("station.ddx"));
        device.SaveToFile(path);
        return path;
    }

    QString CardFile()
    {
        TCardList cards;
        for (int i = 0; i < FileCards; ++i) {
            const QString cardNo = QString::number(10000001 + i);
            cards.emplace_back(cardNo, TCardItem{QStringLiteral("01"), cardNo, {}});
        }
        const QString path = FFolder.FilePath(QStringLiteral("cards.acd"));
        TDevice_VQL27X::SaveCardList(cards, {}, {}, path);
        return path;
    }

    // What the program leaves behind: nothing in its temporary folder, no lock file for the port.
    void VerifyNothingLeft()
    {
        QVERIFY2(QDir(TempFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 qPrintable(QDir(TempFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u' ')));
        QString lockName = FSim->SlavePath().mid(QStringLiteral("/dev/").size());
        lockName.replace(u'/', u'_');
        QVERIFY(!QFileInfo::exists(QStringLiteral("/var/lock/LCK..") + lockName));
    }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        QVERIFY(QDir().mkpath(TempFolder()));
        FSim = std::make_unique<TDoorStationSim>();
        FSim->EditState([](TDoorStationState &state) { state.Access.Cards = {}; });
        // At the wire's own pace a restore of 150 cards lasts long enough to be interrupted.
        FSim->SetWireSpeed(true);
        QVERIFY2(FSim->Start(), qPrintable(FSim->ErrorString()));
    }

    void cleanup()
    {
        FSim.reset();
    }

    void signalStopsAfterTheExchangeInFlight_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("command");
        for (const auto &[signal, name] : {std::pair{SIGINT, "INT"}, {SIGTERM, "TERM"}, {SIGHUP, "HUP"}})
            for (const char *command : {"restore", "apply", "trace"})
                QTest::addRow("%s during %s", name, command) << signal << QString::fromLatin1(command);
    }

    void signalStopsAfterTheExchangeInFlight()
    {
        QFETCH(int, signal);
        QFETCH(QString, command);
        QStringList arguments;
        if (command == u"restore")
            arguments = {command, CardFile(), QStringLiteral("--yes")};
        else if (command == u"apply")
            arguments = {command, ProjectFile(), QStringLiteral("--cards"), CardFile(), QStringLiteral("--yes")};
        else
            arguments = {command, QStringLiteral("--seconds"), QStringLiteral("600")};
        const std::unique_ptr<QProcess> ctl = Start(arguments);
        const bool tracing = command == u"trace";
        QVERIFY2(QuickWaitFor([&] { return tracing ? Count(TraceStart) == 1 : Count(CardsWrite) >= 2; }, RunMs),
                 qPrintable(ctl->readAllStandardError()));
        ::kill(pid_t(ctl->processId()), signal);
        QVERIFY(ctl->waitForFinished(RunMs));
        const QString err = QString::fromUtf8(ctl->readAllStandardError());
        QCOMPARE(ctl->exitStatus(), QProcess::NormalExit);
        QCOMPARE(ctl->exitCode(), 128 + signal);
        if (tracing) {
            QCOMPARE(Count(TraceStop), 1);
            QVERIFY(!FSim->State().Tracing);
        } else {
            static const QRegularExpression written(
                QStringLiteral("(\\d+) of (\\d+) cards written\\. The door station now holds these \\1 cards\\."));
            const QRegularExpressionMatch match = written.match(err);
            QVERIFY2(match.hasMatch(), qPrintable(err));
            QCOMPARE(match.captured(1).toInt(), FSim->State().Access.Cards.Count());
            QCOMPARE(match.captured(2).toInt(), FileCards);
            QVERIFY(match.captured(1).toInt() < FileCards);
        }
        VerifyNothingLeft();
    }

    // trace | head: the reader goes, the trace stops on the station and the program ends.
    void closedOutputStopsATrace()
    {
        FSim->SetTraceRate(50);
        const std::unique_ptr<QProcess> ctl = Start({QStringLiteral("trace"), QStringLiteral("--seconds"), QStringLiteral("600")},
                                                    QStringLiteral("\"$@\" | head -n 2; exit ${PIPESTATUS[0]}"));
        QVERIFY(ctl->waitForFinished(RunMs));
        QCOMPARE(ctl->readAllStandardOutput().count('\n'), 2);
        QCOMPARE(ctl->exitStatus(), QProcess::NormalExit);
        QCOMPARE(ctl->exitCode(), 141);
        QCOMPARE(Count(TraceStop), 1);
        QVERIFY(!FSim->State().Tracing);
        VerifyNothingLeft();
    }

    // A second program on the port is refused at once, naming the first; the first goes on
    // undisturbed. The tests run as root, so this holds for root too.
    void aSecondProgramOnThePortIsRefused()
    {
        const std::unique_ptr<QProcess> first = Start({QStringLiteral("restore"), CardFile(), QStringLiteral("--yes")});
        QVERIFY2(QuickWaitFor([&] { return Count(CardsWrite) >= 1; }, RunMs), qPrintable(first->readAllStandardError()));
        const std::unique_ptr<QProcess> second = Start({QStringLiteral("info"), QStringLiteral("--wait"), QStringLiteral("30")});
        QVERIFY(second->waitForFinished(RunMs));
        QCOMPARE(second->exitCode(), 2);
        const QString refusal = QString::fromUtf8(second->readAllStandardError());
        QVERIFY2(refusal.contains(QStringLiteral("%1 is in use by another program (pid %2).")
                                      .arg(FSim->SlavePath())
                                      .arg(first->processId())),
                 qPrintable(refusal));
        QVERIFY(first->state() == QProcess::Running);
        QVERIFY(first->waitForFinished(RunMs));
        QCOMPARE(first->exitCode(), 0);
        QCOMPARE(FSim->State().Access.Cards.Count(), FileCards);
        VerifyNothingLeft();
    }
};

QTEST_GUILESS_MAIN(TestVql27CtlProcess)
#include "tst_vql27ctlprocess.moc"
