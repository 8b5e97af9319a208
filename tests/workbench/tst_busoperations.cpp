// The bus scans and the trace as device operations, without a page: the requests and
// their time-outs, device detection around a scan, and the states of start and stop.

#include "doorstationsim.h"
#include "support/inprocesslink.h"
#include "workbench/operations/busscan.h"
#include "workbench/operations/bustrace.h"

#include <QTest>

#include <stdexcept>

namespace {

// Progress that remembers its range and steps.
class TStepRecorder : public TOperationProgress
{
public:
    void SetRange(int min, int max) override { Range = {min, max}; }
    void Step(int position) override { Steps.append(position); }
    void SetTip(const QString &) override {}
    std::pair<int, int> Range{-1, -1};
    QList<int> Steps;
};

} // namespace

class TestBusOperations : public QObject
{
    Q_OBJECT

private:
    TDoorStationSim FSim;
    TInProcessLink FLink{FSim};

private slots:
    void init()
    {
        FSim.ClearFaults();
        FSim.ClearObservations();
        FLink.BeforeExecute = nullptr;
        FLink.SetDetectDev(true);
        FLink.SetTracing(false);
        for (int address = 1; address <= 32; ++address)
            FSim.SetMonitor(address, address % 2 == 1, 20, 18);
    }

    void aScanAsksEachAddressWithItsTimeOut_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("online check") << int(TBusScanKind::OnlineCheck) << 0x95;
        QTest::newRow("diagnose") << int(TBusScanKind::Diagnose) << 0x97;
    }
    void aScanAsksEachAddressWithItsTimeOut()
    {
        QFETCH(int, kind);
        QFETCH(int, code);
        QList<int> timeOuts;
        QList<bool> detection;
        FLink.BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            timeOuts.append(cmd.TimeOutLen);
            detection.append(FLink.DetectDev());
            QVERIFY(cmd.WantReturnData);
        };
        TStepRecorder progress;
        QList<TMonitorScanResult> results;
        ScanMonitors(FLink, TBusScanKind(kind), 30, 32, progress,
                     [&](const TMonitorScanResult &result) { results.append(result); });
        QCOMPARE(timeOuts, QList<int>({3000, 3000, 3000}));
        QCOMPARE(detection, QList<bool>({false, false, false}));
        QVERIFY(FLink.DetectDev());
        QCOMPARE(progress.Range, std::make_pair(0, 3));
        QCOMPARE(progress.Steps, QList<int>({0, -1, -1, -1}));
        const QList<TSimReceivedFrame> frames = FSim.ReceivedFrames();
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames.at(2).Code, quint8(code));
        QCOMPARE(frames.at(2).Payload, QByteArray("00"));
        QCOMPARE(results.size(), 3);
        QCOMPARE(results.at(0).Address, 30);
        QCOMPARE(results.at(0).State, TMonitorState::Offline);
        QCOMPARE(results.at(1).State, TMonitorState::Online);
        QCOMPARE(results.at(2).Address, 32);
        QCOMPARE(results.at(1).StandbyVoltage.has_value(), code == 0x97);
        QVERIFY(!results.at(0).StandbyVoltage && !results.at(0).WorkVoltage);
    }

    void aReplyOfAnotherKindIsAnError()
    {
        TSimFaults faults;
        faults.WrongCode = true;
        FSim.SetFaults(faults);
        TStepRecorder progress;
        QList<TMonitorScanResult> results;
        ScanMonitors(FLink, TBusScanKind::Diagnose, 1, 2, progress,
                     [&](const TMonitorScanResult &result) { results.append(result); });
        QCOMPARE(results.size(), 2);
        QCOMPARE(results.at(0).State, TMonitorState::Error);
        QCOMPARE(results.at(1).State, TMonitorState::Error);
    }

    void detectionComesBackWhenTheScanIsLeftByAnException()
    {
        TStepRecorder progress;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 ScanMonitors(FLink, TBusScanKind::OnlineCheck, 1, 5, progress,
                                              [](const TMonitorScanResult &) { throw std::runtime_error("stop"); }));
        QVERIFY(FLink.DetectDev());
    }

    void address32TravelsAsZero()
    {
        QCOMPARE(MonitorBusAddress(32), 0);
        QCOMPARE(MonitorBusAddress(1), 1);
        QCOMPARE(MonitorBusAddress(31), 31);
    }

    void traceStartsStopsAndFailsToStop()
    {
        TBusTrace trace(FLink);
        QCOMPARE(trace.State(), TTraceState::Idle);
        QVERIFY(!trace.CanStop());
        FSim.EmitTraceRecord({});
        trace.Start();
        QCOMPARE(trace.State(), TTraceState::Tracing);
        QVERIFY(FLink.Tracing());
        QVERIFY(trace.TakeRecords().empty());
        FSim.EmitTraceRecord({});
        FSim.EmitTraceRecord({});
        QCOMPARE(trace.TakeRecords().size(), size_t(2));

        QList<int> timeOuts;
        FLink.BeforeExecute = [&](const TBaseDeviceCmd &cmd) { timeOuts.append(cmd.TimeOutLen); };
        TSimFaults faults;
        faults.DropAcksAlways = true;
        FSim.SetFaults(faults);
        QVERIFY(!trace.Stop());
        QCOMPARE(trace.State(), TTraceState::StopFailed);
        QVERIFY(trace.CanStop());
        QVERIFY(!FLink.Tracing());
        QCOMPARE(timeOuts, QList<int>({500}));

        FSim.ClearFaults();
        QVERIFY(trace.Stop());
        QCOMPARE(trace.State(), TTraceState::Idle);
        QVERIFY(!FSim.State().Tracing);
    }
};

QTEST_MAIN(TestBusOperations)
#include "tst_busoperations.moc"
