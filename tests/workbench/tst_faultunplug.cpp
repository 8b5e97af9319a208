// The fault matrix's last column: the USB adapter pulled out midway through each operation
// (before the middle one of the commands a clean run issues, unless the operation names its
// own), over a real bus thread and pseudo-terminal. Each operation ends within the time-outs
// and sends of the commands it still issued, with its own message (or its silence) and the
// workbench as the other columns leave it (tst_faultmatrix). Once the adapter is out a
// command only waits out its time-outs: while a command waits, the bus's clock moves on by
// a step each time the waiting thread looks at it (at real speed while the workbench shows
// what came of it), and the bound is counted on it. A busy machine then delays the cell but
// cannot stretch the time it counts.

#include "faultmatrixoperations.h"

#include "bus/busdevicelink.h"
#include "bus/commandrules.h"
#include "bus/rs485commthread.h"
#include "i18n/textcatalogue.h"
#include "support/quickwait.h"
#include "support/testtimings.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <mutex>
#include <thread>

using namespace FaultMatrix;

namespace {

constexpr int LinkWaitMs = 5000;
// The bus thread's own pace around each send: the acknowledgement's wait and the gap kept
// before a send again.
constexpr qint64 SendOverheadMs = 300;
constexpr qint64 SlackMs = 2000;
// How far the bus's clock moves on each time the thread waiting for a command looks at it,
// once the adapter is out.
constexpr quint32 UnpluggedLookStepMs = 100;

// Real time at first. While stepping, time stands still for every thread but the one that
// waits for a command, and moves on by a step each time that one looks: a command waits
// the same number of looks however late each look comes.
class TLookStepBusClock : public TBusClock
{
public:
    quint32 Now() const override
    {
        std::lock_guard guard(FLock);
        if (!FStepping)
            return FBaseTick + quint32(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - FBaseTime).count());
        if (std::this_thread::get_id() == FLooker)
            FBaseTick += FStepMs;
        return FBaseTick;
    }

    // From now on time moves only as looker looks at it.
    void StepOnLooks(std::thread::id looker, quint32 stepMs)
    {
        const quint32 now = Now();
        std::lock_guard guard(FLock);
        FBaseTick = now;
        FStepping = true;
        FLooker = looker;
        FStepMs = stepMs;
    }
    // Real time again, on from where the steps left it.
    void RunInRealTime()
    {
        const quint32 now = Now();
        std::lock_guard guard(FLock);
        FBaseTick = now;
        FBaseTime = Clock::now();
        FStepping = false;
    }

private:
    using Clock = std::chrono::steady_clock;

    mutable std::mutex FLock;
    // Just before the 32-bit wrap-around, so that every run crosses it.
    mutable quint32 FBaseTick = 0xFFFFF000u;
    Clock::time_point FBaseTime = Clock::now();
    bool FStepping = false;
    std::thread::id FLooker;
    quint32 FStepMs = 0;
};

// The station's timing, quick to link; the waiting thread looks at the slot every
// millisecond, so that the steps come at about real speed times the step.
TBusTiming LookOftenTiming()
{
    TBusTiming timing = QuickLinkTiming();
    timing.ExecutePollIntervalMs = 1;
    return timing;
}

// The simulated station on a pseudo-terminal behind a real bus thread.
struct TPtyStation
{
    QTemporaryDir PortFolder;
    TDoorStationSim Sim;
    std::shared_ptr<TLookStepBusClock> Clock = std::make_shared<TLookStepBusClock>();
    TBusDeviceLink Link{LookOftenTiming(), Clock};
    std::unique_ptr<TRS485CommThread> Thread;

    bool Start()
    {
        if (!Sim.Start(QDir(PortFolder.path()).filePath(QStringLiteral("COM1"))))
            return false;
        Thread = std::make_unique<TRS485CommThread>(PortFolder.path(), Link.Channel());
        Thread->SetComPort(1);
        Thread->SetBaud(9615);
        Thread->start();
        Link.SetThread(Thread.get());
        return QTest::qWaitFor([this] { return Link.DeviceLinked(); }, LinkWaitMs);
    }

    ~TPtyStation()
    {
        Link.SetThread(nullptr);
        Thread.reset();
    }
};

// The longest the commands from the one the adapter was pulled before may take: each its
// reply wait and the bus's pace, for every send.
qint64 TimeOutsFrom(const TFaultMatrixBench &bench)
{
    qint64 ms = SlackMs;
    for (std::size_t i = bench.FaultAt; i < bench.Issued.size(); ++i)
        ms += TInProcessLink::MaxSends * (qint64(ReplyWaitMs(TBusTiming(), bench.Issued[i].TimeOutLen)) + SendOverheadMs);
    return ms;
}

} // namespace

class TestFaultUnplug : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;
    // The clean runs' workbench, over the in-process station.
    std::unique_ptr<TKeptWorkbench> FWorkbench;

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        ResetTextsToEnglish();
        if (!FWorkbench)
            FWorkbench = std::make_unique<TKeptWorkbench>();
    }
    void cleanupTestCase() { FWorkbench.reset(); }

    void everyOperationWithTheAdapterPulledOut_data()
    {
        QTest::addColumn<int>("operation");
        const std::vector<TOperation> operations = Operations();
        for (std::size_t i = 0; i < operations.size(); ++i)
            QTest::addRow("%s", operations[i].Name) << int(i);
    }
    void everyOperationWithTheAdapterPulledOut()
    {
        QFETCH(int, operation);
        const TOperation row = Operations().at(std::size_t(operation));
        const std::size_t middle = CleanRun(FFolder, *FWorkbench, row);
        QVERIFY(!QTest::currentTestFailed());

        TPtyStation station;
        QVERIFY(station.Start());
        TFaultMatrixBench bench(FFolder, station.Sim, station.Link);
        bench.Fault = EStationFault::Unplugged;
        bool unplugged = false;
        quint32 unplugTick = 0;
        TObservedLink &observed = bench.Host.Observed;
        observed.BeforeExecute = [&, injectAndCount = observed.BeforeExecute](const TBaseDeviceCmd &cmd) {
            injectAndCount(cmd);
            if (unplugged)
                station.Clock->StepOnLooks(std::this_thread::get_id(), UnpluggedLookStepMs);
        };
        observed.AfterExecute = [&](const TBaseDeviceCmd &) { station.Clock->RunInRealTime(); };
        RunFaulted(bench, row, middle, [&] {
            QVERIFY(station.Sim.Unplug());
            unplugged = true;
            unplugTick = station.Clock->Now();
        });
        const qint64 sinceUnplug = station.Clock->Since(unplugTick);
        QVERIFY2(sinceUnplug <= TimeOutsFrom(bench), qPrintable(QStringLiteral("%1 ms").arg(sinceUnplug)));
        // The port's loss is noticed in real time, which the fast clock may have outrun.
        QUICK_TRY_VERIFY(!station.Link.DeviceLinked());
    }
};

QTEST_MAIN(TestFaultUnplug)
#include "tst_faultunplug.moc"
