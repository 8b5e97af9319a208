// Cancel pressed in the middle of each long operation, just before a chosen command goes
// out: the command in flight ends, no further one follows, the message says what was done,
// and the record, the lists, the files and the station hold what that message says. The
// operations are the fault matrix's, started as an installer starts them.

#include "faultmatrixoperations.h"
#include "support/windowthread.h"

#include "i18n/textcatalogue.h"

#include <QLabel>
#include <QPushButton>

using namespace FaultMatrix;

namespace {

struct TCancelCase
{
    const char *Operation;
    // Cancel is pressed before the occurrence-th command (from 1) with this code.
    quint8 Code;
    int Occurrence;
    QStringList Messages;
    // What the operation left behind.
    std::function<void(TFaultMatrixBench &)> Check;
    // The commands after the one in flight (none: a cancel after the clearing tells the
    // station's count itself).
    QList<quint8> Afterwards = {};
};

const TOperation &OperationNamed(const std::vector<TOperation> &operations, const char *name)
{
    for (const TOperation &operation : operations)
        if (qstrcmp(operation.Name, name) == 0)
            return operation;
    qFatal("no operation %s", name);
}

int StationNames(const TFaultMatrixBench &bench)
{
    return int(bench.Sim.State().Lists.NameList.size());
}

std::vector<TCancelCase> CancelCases()
{
    const QString replaceCards{"The 0 cards on the device will all be cleared.\n"
                               "Then the 40 cards of the list will be written to it. Whether to continue?"};
    return {
        // The name list's count is the exchange in flight: no entry is read, the room
        // table stays as it was; what came before is shown.
        {"upload", 0x34, 3, {"Upload cancelled: what was read up to then is kept."},
         [](TFaultMatrixBench &bench) {
             QCOMPARE(bench.Frame.Device().Model, "VQL27X");
             QVERIFY(bench.Frame.Device().NameList.empty());
             QCOMPARE(bench.Control<QTableView>("Grid_RoomTable")->model()->rowCount(), 0);
         }},
        {"room table", 0x33, 2,
         {"Stopping now leaves the door station with 2 of 3 names. Stop anyway?",
          "Room-table download cancelled: 2 of 3 names written. The door station now holds these 2 names.\n"
          "The room table the door station held before is saved in "
              + SafetyCopyShown + ". To put it back, Import it on the Room Table page and Download Room Table."},
         [](TFaultMatrixBench &bench) {
             QCOMPARE(StationNames(bench), 2);
             QCOMPARE(bench.Control<QTableView>("Grid_RoomTable")->model()->rowCount(), 3);
         }},
        {"backup", 0xC1, 2, {"Backup cancelled: no file was written."},
         [](TFaultMatrixBench &bench) { QCOMPARE(ReadTestFile(bench.Folder.FilePath("backup.acd")), OldBackup); }},
        {"restore", 0xC4, 2,
         {"Stopping now leaves the door station with 30 of 40 cards. Stop anyway?",
          "Restore cancelled: 30 of 40 cards written. The door station now holds these 30 cards."},
         [](TFaultMatrixBench &bench) {
             QCOMPARE(int(bench.Sim.State().Access.Cards.Count()), 30);
             // The count shown follows the station.
             QCOMPARE(bench.Control<QLabel>("Label_AccessCardNumber")->text(), "30");
         }},
        {"card-file download", 0xC4, 1,
         {replaceCards, "Stopping now leaves the door station with 15 of 40 cards. Stop anyway?",
          "Download cancelled: 15 of 40 cards written. The door station now holds these 15 cards."},
         [](TFaultMatrixBench &bench) {
             QCOMPARE(int(bench.Sim.State().Access.Cards.Count()), 15);
             QCOMPARE(FileRows(bench), 40);
             QCOMPARE(bench.Control<QLabel>("Label_AccessCardNumber")->text(), "15");
         }},
        {"append from device", 0xC1, 1, {"Reading cancelled: no card was added to the list."},
         [](TFaultMatrixBench &bench) { QCOMPARE(FileRows(bench), 2); }},
        {"online check", 0x95, 2, {"Online check cancelled after address 2"},
         [](TFaultMatrixBench &bench) { QCOMPARE(DebugRows(bench), 2); }},
        {"diagnose", 0x97, 3, {"Diagnose cancelled after address 3"},
         [](TFaultMatrixBench &bench) { QCOMPARE(DebugRows(bench), 3); }},
    };
}

} // namespace

class TestCancelMatrix : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;
    // One workbench for all cases, each starting from it as a new one.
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

    void cancelStopsEachLongOperationAfterTheExchangeInFlight_data()
    {
        QTest::addColumn<int>("index");
        const std::vector<TCancelCase> cases = CancelCases();
        for (std::size_t i = 0; i < cases.size(); ++i)
            QTest::addRow("%s", cases[i].Operation) << int(i);
    }
    void cancelStopsEachLongOperationAfterTheExchangeInFlight()
    {
        QFETCH(int, index);
        const TCancelCase row = CancelCases().at(std::size_t(index));
        const std::vector<TOperation> operations = Operations();
        const TOperation &operation = OperationNamed(operations, row.Operation);

        TFaultMatrixBench bench(FFolder, *FWorkbench);
        ExpectNewWorkbench(bench);
        if (operation.Prepare)
            operation.Prepare(bench);
        const QMap<QString, bool> buttons = bench.ButtonStates();
        bench.StartCounting();
        int seen = 0;
        std::size_t pressedBefore = 0;
        bool cancelShown = false;
        bench.Host.Observed.BeforeExecute = [&, counting = bench.Host.Observed.BeforeExecute](const TBaseDeviceCmd &cmd) {
            if (cmd.CmdCode == row.Code && ++seen == row.Occurrence) {
                pressedBefore = bench.Issued.size();
                OnWindowThread([&] {
                    // Where stopping leaves the station short, it is asked first: Yes.
                    bench.Prompter.Answers.enqueue(IDYES);
                    auto *cancel = bench.Control<QPushButton>("Btn_CancelOperation");
                    cancelShown = !cancel->isHidden() && cancel->isEnabled();
                    cancel->click();
                });
            }
            counting(cmd);
        };
        operation.Run(bench);

        QVERIFY(cancelShown);
        // The command in flight went out, and nothing of the operation after it.
        QVERIFY(bench.Issued.size() > pressedBefore);
        QList<quint8> afterwards;
        for (std::size_t i = pressedBefore + 1; i < bench.Issued.size(); ++i)
            afterwards.append(bench.Issued[i].Code);
        QCOMPARE(afterwards, row.Afterwards);
        QCOMPARE(WithSafetyCopyShown(bench.Prompter.MessageTexts()), row.Messages);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!bench.ProgressShown());
        QVERIFY(!bench.TipShown());
        QVERIFY(bench.Control<QPushButton>("Btn_CancelOperation")->isHidden());
        QCOMPARE(bench.ButtonStates(), buttons);
        QVERIFY(!QApplication::activeModalWidget());
        row.Check(bench);
    }
};

QTEST_MAIN(TestCancelMatrix)
#include "tst_cancelmatrix.moc"
