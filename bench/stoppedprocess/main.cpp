// Runs vql27ctl's apply (every page written, the cards replaced, everything read back) as a
// child process against the simulated door station at wire speed on a pseudo-terminal, and
// stops the child again and again (SIGSTOP, then SIGCONT after 300 or 700 ms), as a loaded
// or suspended machine does. A stop that lands while the bus waits for an acknowledgement
// must not make it send the command again: the station would carry it out twice. Prints,
// for each stop length, the stops, the frames the station took in and the commands it
// carried out twice; exits 1 when any was carried out twice or an apply failed.

#include "doorstationsim.h"

#include "core/ansicodepage.h"
#include "device/devicedata.h"
#include "protocol/devicecmdmanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {
constexpr int NameCount = 16;
constexpr int CardCount = 60;

// Each run writes other values, so that every run has the same work to do.
TDevice_VQL27X Project(int run)
{
    TDevice_VQL27X device;
    device.Init();
    device.MonTime = 40 + run;
    device.ProjectName = QStringLiteral("Stopped Court");
    device.DeviceName = QStringLiteral("Gate 2");
    device.Unlockcode1 = "1357";
    device.Unlockcode2 = "2468";
    for (int i = 1; i <= NameCount; ++i)
        device.NameList.push_back({QStringLiteral("Resident %1-%2").arg(run).arg(i), i, QString::number(200 + i), i * 3, i % 9,
                                   QString::number(200 + i)});
    return device;
}

TCardList Cards(int run)
{
    TCardList cards;
    for (int i = 0; i < CardCount; ++i) {
        const QString cardNo = QStringLiteral("%1").arg(12000000 + run * 1000 + i * 11, 8, 10, QLatin1Char('0'));
        cards.push_back({cardNo, {QStringLiteral("%1").arg(i % 16 + 1, 2, 10, QLatin1Char('0')), cardNo, QString()}});
    }
    return cards;
}

struct TRunFigures
{
    int Stops = 0;
    int Frames = 0;
    int CarriedOutTwice = 0;
    bool Done = false;
};

// A frame the station acknowledged, then the same frame again at once: the PC sent the
// command a second time, and the station carried it out a second time.
int CarriedOutTwice(const QList<TSimReceivedFrame> &frames)
{
    int twice = 0;
    for (qsizetype i = 1; i < frames.size(); ++i)
        if (frames[i - 1].Acknowledged && frames[i].Code == frames[i - 1].Code
            && frames[i].Payload == frames[i - 1].Payload)
            ++twice;
    return twice;
}

TRunFigures RunApply(TDoorStationSim &sim, const QStringList &arguments, int stopMs)
{
    TRunFigures figures;
    sim.ClearObservations();
    QProcess ctl;
    ctl.setProcessChannelMode(QProcess::MergedChannels);
    ctl.start(QStringLiteral(VQL27CTL_PATH), arguments);
    if (!ctl.waitForStarted())
        return figures;
    QRandomGenerator random(stopMs);
    while (stopMs > 0 && !ctl.waitForFinished(int(random.bounded(80, 240)))) {
        const qint64 pid = ctl.processId();
        if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0)
            break;
        ++figures.Stops;
        QThread::msleep(stopMs);
        ::kill(pid_t(pid), SIGCONT);
    }
    ctl.waitForFinished(-1);
    figures.Done = ctl.exitStatus() == QProcess::NormalExit && ctl.exitCode() == 0;
    if (!figures.Done)
        std::fprintf(stderr, "apply (stops of %d ms) ended with %d:\n%s\n", stopMs, ctl.exitCode(),
                     ctl.readAll().constData());
    const QList<TSimReceivedFrame> frames = sim.ReceivedFrames();
    figures.Frames = int(frames.size());
    figures.CarriedOutTwice = CarriedOutTwice(frames);
    return figures;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SetAnsiCodePage("windows-1252");
    DeviceCmdManager();
    QTemporaryDir folder;

    TDoorStationSim sim;
    sim.SetWireSpeed(true);
    if (!sim.Start()) {
        std::fprintf(stderr, "The simulator did not start: %s\n", qPrintable(sim.ErrorString()));
        return 1;
    }
    std::printf("vql27ctl apply (%d names, %d cards, verified) stopped now and then\n", NameCount, CardCount);
    bool sound = true;
    int run = 0;
    for (const int stopMs : {0, 300, 700}) {
        ++run;
        const QString project = folder.filePath(QStringLiteral("stopped%1.ddx").arg(run));
        const QString cards = folder.filePath(QStringLiteral("stopped%1.acd").arg(run));
        Project(run).SaveToFile(project);
        TDevice_VQL27X::SaveCardList(Cards(run), QStringLiteral("12345678"), QStringLiteral("12345679"), cards);
        // --force: each run's project is another than the station's.
        const QStringList arguments{QStringLiteral("--port"), sim.SlavePath(), QStringLiteral("apply"), project,
                                    QStringLiteral("--cards"), cards, QStringLiteral("--yes"),
                                    QStringLiteral("--force")};
        QElapsedTimer timer;
        timer.start();
        const TRunFigures figures = RunApply(sim, arguments, stopMs);
        std::printf("stops of %3d ms: %2d stops, %4d frames taken in, %d carried out twice, %s in %.1f s\n", stopMs,
                    figures.Stops, figures.Frames, figures.CarriedOutTwice, figures.Done ? "done" : "FAILED",
                    timer.elapsed() / 1000.0);
        sound = sound && figures.Done && figures.CarriedOutTwice == 0;
    }
    sim.Stop();
    return sound ? 0 : 1;
}
