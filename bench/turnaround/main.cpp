// The PC's turnaround over a backup of 1000 cards at wire speed, against the simulated door
// station behind a real bus thread: the time from the end of one exchange (its reply
// handed over by the bus thread) to the next command handed to the bus, and the backup's
// time against its wire time. Two ways, a few runs each:
//   window thread: the operation runs on the window thread and each progress step repaints
//     the bar and lets the window's events run before the next command, as the window did
//     before its operations moved to the worker;
//   worker: the workbench frame runs it on the operation worker; progress goes back to the
//     bar by queued calls.

#include "benchstation.h"
#include "wirefigures.h"

#include "bus/forwardinglink.h"
#include "frame/workbenchframe.h"
#include "workbench/operationscope.h"
#include "workbench/operations/accesscards.h"
#include "workbench/workbenchhost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

constexpr int Runs = 3;
constexpr int Cards = 1000;

// The bus's link, with the time between one exchange's end and the next one's start.
class TTimedLink : public TForwardingLink
{
public:
    explicit TTimedLink(TDeviceLink &inner) : TForwardingLink(inner) { FClock.start(); }

    void Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result) override
    {
        {
            const std::lock_guard lock(FLock);
            if (FLastEnd >= 0)
                FGapsMs.push_back(double(FClock.nsecsElapsed() - FLastEnd) / 1e6);
        }
        TForwardingLink::Execute(cmd, result);
        const std::lock_guard lock(FLock);
        FLastEnd = FClock.nsecsElapsed();
    }

    // A run starts: its first exchange follows nothing.
    void StartRun()
    {
        const std::lock_guard lock(FLock);
        FLastEnd = -1;
    }
    std::vector<double> TakeGaps()
    {
        const std::lock_guard lock(FLock);
        return std::exchange(FGapsMs, {});
    }

private:
    QElapsedTimer FClock;
    std::mutex FLock;
    qint64 FLastEnd = -1;
    std::vector<double> FGapsMs;
};

class TBenchHost : public TWorkbenchHost
{
public:
    explicit TBenchHost(TDeviceLink &link) : FLink(link) {}
    TDeviceLink &Link() override { return FLink; }
    void SetDocumentTitle(const QString &) override {}

private:
    TDeviceLink &FLink;
};

// The bar as the window used to show each step: set, repainted, the window's events run.
class TWindowThreadProgress : public TOperationProgress
{
public:
    explicit TWindowThreadProgress(QProgressBar &bar) : FBar(bar) {}
    void SetRange(int min, int max) override { FBar.setRange(min, max); }
    void Step(int position) override
    {
        FBar.setValue(position < 0 ? FBar.value() + 1 : position);
        FBar.repaint();
        QApplication::processEvents();
    }
    void SetTip(const QString &) override {}

private:
    QProgressBar &FBar;
};

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

void Check(const std::optional<TDeviceCards> &read)
{
    if (!read || read->Cards.size() != std::size_t(Cards))
        throw std::runtime_error("cards missing");
}

void PrintWay(const char *name, TTimedLink &link, const TOperationFigures &figures)
{
    const std::vector<double> gaps = link.TakeGaps();
    std::printf("%-14s turnaround median %6.3f ms, 95th percentile %6.3f ms (%zu gaps)\n", name, Median(gaps),
                Percentile(gaps, 0.95), gaps.size());
    PrintOperation("  backup (C0 + 67 C1)", figures);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBenchStation station;
    if (!station.Start([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, Cards); }))
        return 1;
    TTimedLink link(station.Link);
    TBenchHost host(link);
    TWorkbenchFrame frame(host);
    frame.resize(926, 608);
    frame.show();
    QApplication::processEvents();
    std::printf("%d cards at 9615 baud 8N1, %d runs each way\n", Cards, Runs);

    QProgressBar *bar = frame.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
    bar->show();
    TWindowThreadProgress windowProgress(*bar);
    const TOperationFigures before = MeasureOperation(station.Link, Runs, [&] {
        link.StartRun();
        Check(ReadDeviceCards(link, windowProgress));
    });
    PrintWay("window thread", link, before);

    const TOperationFigures after = MeasureOperation(station.Link, Runs, [&] {
        link.StartRun();
        Check(AwaitDeviceOperation(frame, [&] { return ReadDeviceCards(link, frame.Progress()); }).Take());
    });
    PrintWay("worker", link, after);
    return 0;
}
