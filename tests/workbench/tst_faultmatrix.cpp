// Every device operation of the workbench against every fault a door station or its line can
// show, switched on midway through the operation (before the middle one of the commands a
// clean run issues, unless the operation names its own): no acknowledgement, a reply with
// another code, a broken checksum, line noise before the answers, a reply after the time-out,
// and a write answered "0". Each cell ends with the operation's own message (or its silence),
// the hourglass, progress bar, tip and buttons as they were, no dialog left open, bus
// detection on again, and the files and lists as the operation leaves them. The adapter
// pulled out midway is the same walk over a real bus thread: tst_faultunplug.

#include "faultmatrixoperations.h"

#include "core/apppath.h"
#include "i18n/textcatalogue.h"

#include <map>

using namespace FaultMatrix;

Q_DECLARE_METATYPE(EStationFault)

class TestFaultMatrix : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;
    // The middle command of each operation's clean run: the six faults of an operation
    // share one clean run.
    std::map<int, std::size_t> FMiddles;
    // One workbench for all cells, each starting from it as a new one.
    std::unique_ptr<TKeptWorkbench> FWorkbench;

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        ResetTextsToEnglish();
        // The safety copies go beside the program: here, the test's own folder.
        SetAppPath(FFolder.Path());
        if (!FWorkbench)
            FWorkbench = std::make_unique<TKeptWorkbench>();
    }
    void cleanupTestCase() { FWorkbench.reset(); }

    void everyOperationAgainstEveryFault_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<EStationFault>("fault");
        const std::vector<TOperation> operations = Operations();
        for (std::size_t i = 0; i < operations.size(); ++i)
            for (EStationFault fault : {EStationFault::NoAck, EStationFault::WrongCode, EStationFault::BadChecksum,
                                        EStationFault::Noise, EStationFault::LateReply, EStationFault::FailureCode})
                QTest::addRow("%s / %s", operations[i].Name, FaultName(fault)) << int(i) << fault;
    }
    void everyOperationAgainstEveryFault()
    {
        QFETCH(int, operation);
        QFETCH(EStationFault, fault);
        const TOperation row = Operations().at(std::size_t(operation));
        if (!FMiddles.count(operation)) {
            const std::size_t middle = CleanRun(FFolder, *FWorkbench, row);
            QVERIFY(!QTest::currentTestFailed());
            FMiddles[operation] = middle;
        }
        const std::size_t middle = FMiddles.at(operation);

        TFaultMatrixBench bench(FFolder, *FWorkbench);
        bench.Fault = fault;
        RunFaulted(bench, row, middle, [&] { bench.Sim.SetFaults(FaultsFor(fault)); });
    }
};

QTEST_MAIN(TestFaultMatrix)
#include "tst_faultmatrix.moc"
