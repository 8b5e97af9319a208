// Runs the bus thread against the simulated door station at wire speed and prints:
// - for a device-information request (31) and a card frame read (C1 with 15 cards): the
//   median Execute time, the wire time at 9615 baud 8N1 of the bytes the exchange puts
//   on the bus (link poll and answer, request, the station's acknowledgement, reply, and
//   our acknowledgement), and the ratio of the median to the lower bound: the wire time up
//   to the reply's last byte, since Execute returns while our acknowledgement is still
//   on its way;
// - the bus thread's processor use while idle with a linked device, over 10 s.

#include "benchstation.h"
#include "bus/buslog.h"
#include "wirefigures.h"
#include "bus/executecmd.h"
#include "protocol/devicecmds.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int Runs = 41;
constexpr int IdleSeconds = 10;
const char *const BusThreadName = "vqlbus";

struct TExchangeFigures
{
    double MedianMs = 0;
    qsizetype BytesToReply = 0; // up to the reply's last byte
    qsizetype AckBytes = 0;     // our acknowledgement after it
    int Failures = 0;
};

// Our acknowledgement comes after the reply's last byte: counted apart.
void CountExchangeBytes(const QStringList &lines, TExchangeFigures &figures)
{
    const TLoggedBytes logged = CountLoggedBytes(lines);
    figures.BytesToReply = std::max(figures.BytesToReply, logged.Total - logged.PcAcks);
    figures.AckBytes = std::max(figures.AckBytes, logged.PcAcks);
}

TExchangeFigures MeasureExchange(TBusDeviceLink &link, const std::function<std::unique_ptr<TBaseDeviceCmd>()> &makeCmd)
{
    TExchangeFigures figures;
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        std::unique_ptr<TBaseDeviceCmd> cmd = makeCmd();
        link.TakeLogLines();
        QElapsedTimer timer;
        timer.start();
        TCmdExecuteResult result;
        link.Execute(*cmd, result);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!result.ExecuteSucc || !result.ReturnCmd) {
            ++figures.Failures;
            continue;
        }
        times.push_back(ms);
        // Let the last acknowledgement leave the wire before the next exchange.
        QThread::msleep(20);
        CountExchangeBytes(link.TakeLogLines(), figures);
    }
    figures.MedianMs = Median(times);
    return figures;
}

void PrintExchange(const char *name, const TExchangeFigures &figures)
{
    const double boundMs = WireMs(figures.BytesToReply);
    std::printf("%-31s median %7.2f ms   wire %7.2f ms (%lld bytes) + our ACK %.2f ms   ratio %.3f%s\n",
                name, figures.MedianMs, boundMs, static_cast<long long>(figures.BytesToReply),
                WireMs(figures.AckBytes), boundMs > 0 ? figures.MedianMs / boundMs : 0.0,
                figures.Failures ? qPrintable(QStringLiteral("   (%1 failed)").arg(figures.Failures)) : "");
}

// Nanoseconds the thread with the given name has run, from the scheduler's statistics.
qint64 ThreadCpuNs(const QString &threadName)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != threadName.toLatin1())
            continue;
        QFile stat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        return stat.readAll().split(' ').value(0).toLongLong();
    }
    return -1;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TBenchStation station;
    const bool started = station.Start([](DoorSim::TDoorStationState &state) {
        for (quint32 i = 0; i < 15; ++i)
            state.Access.Cards.Put({10000000 + i * 1111, quint16(1 + i)});
    }, QString::fromLatin1(BusThreadName));
    if (!started)
        return 1;
    TRS485CommThread &thread = *station.Thread;

    std::printf("Bus exchange at 9615 baud 8N1, %d runs each\n", Runs);
    PrintExchange("device information (31)", MeasureExchange(station.Link, [] {
        auto cmd = std::make_unique<TDeviceCmd_31_S>();
        cmd->WantReturnData = true;
        cmd->DoPacking();
        return cmd;
    }));
    PrintExchange("card frame read (C1, 15 cards)", MeasureExchange(station.Link, [] {
        auto cmd = std::make_unique<TDeviceCmd_C1_S>();
        cmd->WantReturnData = true;
        cmd->FrameNo = 0;
        cmd->DoPacking();
        return cmd;
    }));

    thread.SetWriteLog(false);
    QThread::msleep(600);
    const qint64 cpuBefore = ThreadCpuNs(QString::fromLatin1(BusThreadName));
    QElapsedTimer idleTimer;
    idleTimer.start();
    QThread::sleep(IdleSeconds);
    const qint64 cpuAfter = ThreadCpuNs(QString::fromLatin1(BusThreadName));
    const double wallNs = double(idleTimer.nsecsElapsed());
    if (cpuBefore < 0 || cpuAfter < 0) {
        std::printf("idle bus thread: processor time not readable\n");
    } else {
        std::printf("idle bus thread, linked device: %.3f %% of one core over %d s (%.1f ms)%s\n",
                    100.0 * double(cpuAfter - cpuBefore) / wallNs, IdleSeconds,
                    double(cpuAfter - cpuBefore) / 1e6, thread.DeviceLinked() ? "" : "   (link lost!)");
    }
    return 0;
}
