#pragma once
// The workbench's device operations as an installer starts them, each with the messages it
// ends with and what it leaves behind, for the fault matrix tests.

#include "shell/operationworker.h"
#include "faultmatrixbench.h"

#include "device/devicedata.h"
#include "dialogs/accesscardinputform.h"
#include "dialogs/cardviewform.h"
#include "dialogs/mcardsettingform.h"
#include "griddata/memorytable.h"
#include "workbench/pages/accessfile/accessfilepage.h"
#include "workbench/pages/debug/debugpage.h"
#include "workbench/pages/trace/tracepage.h"

#include <QDir>
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

namespace FaultMatrix {

constexpr quint32 AddedCard = 12345678;
inline const QByteArray OldBackup = "what the installer saved before";

// A safety copy named in a message reads so (its name holds the time it was saved).
inline const QString SafetyCopyShown = QStringLiteral("<safety copy>");

inline QStringList WithSafetyCopyShown(QStringList messages)
{
    static const QRegularExpression copy(QStringLiteral("saved in (.+?\\.(acd|csv))\\. "));
    for (QString &message : messages)
        message.replace(copy, QStringLiteral("saved in ") + SafetyCopyShown + QStringLiteral(". "));
    return messages;
}

// One operation as the installer starts it.
struct TOperation
{
    const char *Name = "";
    // The station and the workbench before the operation (not counted).
    std::function<void(TFaultMatrixBench &)> Prepare;
    // The clicks, answers and dialogs of the operation.
    std::function<void(TFaultMatrixBench &)> Run;
    QStringList Succeeded;  // messages when nothing went wrong
    QStringList Failed;     // when an exchange failed
    QStringList Refused;    // when a write was answered "0"
    // What the operation leaves in the lists and files; bitten: the fault reached it.
    std::function<void(TFaultMatrixBench &, bool bitten)> Check;
    // The command the fault starts at: the first with this code, or this one (0 the first),
    // or by default the middle one of a clean run.
    std::optional<quint8> FaultAtCode;
    std::optional<std::size_t> FaultAt;
    // Its buttons follow the operation's outcome even when it fails silently.
    bool ChangesButtons = false;
};

inline TAccessFilePage &FilePage(TFaultMatrixBench &bench)
{
    return *bench.Frame.findChild<TAccessFilePage *>();
}

inline int FileRows(TFaultMatrixBench &bench)
{
    return bench.Control<QTableView>("Grid_Access")->model()->rowCount();
}

inline bool StationHasCard(const TDoorStationSim &sim, quint32 cardNo)
{
    for (const DoorSim::TSimCard &card : sim.State().Access.Cards.Cards())
        if (card.CardNo == cardNo)
            return true;
    return false;
}

inline void StoreStationCards(TFaultMatrixBench &bench, int count)
{
    bench.Sim.EditState([&](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, count); });
}

inline void Upload(TFaultMatrixBench &bench)
{
    bench.Click("Btn_Upload");
}

inline QString CardFile(TFaultMatrixBench &bench, const char *name, int cards)
{
    const QString fileName = bench.Folder.FilePath(name);
    TDevice_VQL27X::SaveCardList(SampleCardList(cards, 10000001), "00000001", "00000002", fileName);
    return fileName;
}

inline void ScanRange(TFaultMatrixBench &bench)
{
    bench.Control<QSpinBox>("Edit_StartAddr")->setValue(1);
    bench.Control<QSpinBox>("Edit_EndAddr")->setValue(4);
}

inline int DebugRows(TFaultMatrixBench &bench)
{
    return bench.Frame.findChild<TDebugPage *>()->Query_Debug().RecordCount();
}

inline TTraceState TraceState(TFaultMatrixBench &bench)
{
    return bench.Frame.findChild<TTracePage *>()->State();
}

// The operations below name only the members they set; the others keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
inline std::vector<TOperation> Operations()
{
    const QStringList downloadFailed{"Download failed,Please try again!"};
    const QStringList refused{"Download failed,Please try again! Code:30"};
    const QString replaceCards{"The 0 cards on the device will all be cleared.\n"
                               "Then the 40 cards of the list will be written to it. Whether to continue?"};
    // After the clearing a failure says what the station holds (WrittenPlaceholder).
    const QString restoreFailed{"Restore failed: %w of 40 cards written. The door station now holds these %w cards."};
    const QString cardsFailed{"Download failed: %w of 40 cards written. The door station now holds these %w cards."};
    const auto click = [](const char *button) {
        return [button](TFaultMatrixBench &bench) { bench.Click(button); };
    };
    const QString clearedCopy = "\nThe cards the door station held before are saved in " + SafetyCopyShown
                                + ". Restore From File (Access Control, Device Operation) puts them back.";
    const auto withNames = [](TFaultMatrixBench &bench) {
        bench.Sim.EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleNames(state, 3); });
    };
    return {
        {.Name = "upload", .Prepare = withNames, .Run = Upload, .Succeeded = {"Upload success!"},
         .Failed = {"Upload failed,Please try again!"}},
        {.Name = "parameter download", .Prepare = Upload, .Run = click("Btn_ParameterDownload"),
         .Succeeded = {"Download success!"}, .Failed = downloadFailed},
        {.Name = "advanced download", .Prepare = Upload, .Run = click("Btn_AdvParameterDownload"),
         .Succeeded = {"Download success!"}, .Failed = downloadFailed},
        {.Name = "installer tags", .Prepare = Upload, .Run = click("Btn_DownloadTags"),
         .Succeeded = {"Download success!"}, .Failed = downloadFailed},
        {.Name = "room table",
         .Prepare =
             [withNames](TFaultMatrixBench &bench) {
                 withNames(bench);
                 Upload(bench);
             },
         .Run = click("Btn_DownloadRoomTable"), .Succeeded = {"Download success!"},
         .Failed = {"Room-table download failed: %w of 3 names written. The door station now holds these %w names."
                    "\nThe room table the door station held before is saved in "
                    + SafetyCopyShown + ". To put it back, Import it on the Room Table page and Download Room Table."},
         .Check =
             [](TFaultMatrixBench &bench, bool) {
                 QCOMPARE(bench.Control<QTableView>("Grid_RoomTable")->model()->rowCount(), 3);
             },
         // The first entry after the clearing (the safety copy's reads come before it).
         .FaultAtCode = 0x33},
        {.Name = "backup",
         .Prepare =
             [](TFaultMatrixBench &bench) {
                 StoreStationCards(bench, 40);
                 WriteTestFile(bench.Folder.FilePath("backup.acd"), OldBackup);
             },
         .Run =
             [](TFaultMatrixBench &bench) {
                 bench.Prompter.FileNames.enqueue(bench.Folder.FilePath("backup.acd"));
                 // The earlier backup is replaced knowingly: that question is not the backup's outcome.
                 bench.Prompter.Answers.enqueue(IDYES);
                 bench.Click("Btn_BackupAccess");
                 bench.Prompter.Asked.removeIf([](const TPromptRecord &asked) {
                     return asked.Text.endsWith(QStringLiteral("\nThe file already exists. Do you want to replace it?"));
                 });
                 // The message names the file written on its second line; the first is the outcome.
                 const QString written = QDir::toNativeSeparators(bench.Folder.FilePath("backup.acd"));
                 for (TPromptRecord &asked : bench.Prompter.Asked)
                     if (asked.Text == QStringLiteral("Backup access data completed\n") + written)
                         asked.Text = QStringLiteral("Backup access data completed");
             },
         .Succeeded = {"Backup access data completed"}, .Failed = {"Upload failed,Please try again!"},
         .Check =
             [](TFaultMatrixBench &bench, bool bitten) {
                 // A failed backup leaves the file it would have replaced.
                 QCOMPARE(ReadTestFile(bench.Folder.FilePath("backup.acd")) == OldBackup, bitten);
             }},
        {.Name = "restore", .Prepare = [](TFaultMatrixBench &bench) { CardFile(bench, "restore.acd", 40); },
         .Run =
             [](TFaultMatrixBench &bench) {
                 bench.Prompter.FileNames.enqueue(bench.Folder.FilePath("restore.acd"));
                 bench.OnDialog([](QWidget *dialog) { qobject_cast<TCardViewForm *>(dialog)->Btn_OK()->click(); });
                 bench.Click("Btn_RestoreAccess");
             },
         .Succeeded = {"Restore access data successed"}, .Failed = {restoreFailed},
         .Refused = {restoreFailed + " Code:30"},
         .Check =
             [](TFaultMatrixBench &bench, bool) {
                 QCOMPARE(ReadTestFile(bench.Folder.FilePath("restore.acd")),
                          ReadTestFile(CardFile(bench, "again.acd", 40)));
             }},
        {.Name = "add card",
         .Run =
             [](TFaultMatrixBench &bench) {
                 bench.OnDialog([](QWidget *dialog) {
                     auto *form = qobject_cast<TAccessCardInputForm *>(dialog);
                     form->Edit_CardNo()->setText(QString::number(AddedCard));
                     form->Btn_OK()->click();
                 });
                 bench.Click("Btn_AddAccess");
             },
         .Succeeded = {"This card is added to device"}, .Failed = downloadFailed, .Refused = refused,
         // A lost reply cannot tell whether the station took the card: only an unheard or
         // refused command surely left it out.
         .Check =
             [](TFaultMatrixBench &bench, bool bitten) {
                 const bool leftOut = bitten && bench.Fault != EStationFault::WrongCode
                                      && bench.Fault != EStationFault::BadChecksum
                                      && bench.Fault != EStationFault::LateReply;
                 if (leftOut || !bitten)
                     QCOMPARE(StationHasCard(bench.Sim, AddedCard), !leftOut);
             },
         // The dialog polls the card reader while it is up: the addition is found by its code.
         .FaultAtCode = 0xC7},
        {.Name = "delete cards", .Prepare = [](TFaultMatrixBench &bench) { StoreStationCards(bench, 3); },
         .Run =
             [](TFaultMatrixBench &bench) {
                 bench.OnDialog([&bench](QWidget *dialog) {
                     auto *view = qobject_cast<TCardViewForm *>(dialog);
                     TMemoryTable &query = view->Query_Access();
                     for (int row : {0, 2}) {
                         query.MoveTo(row);
                         query.Edit();
                         query.FieldByName("Selected").SetAsBoolean(true);
                         query.Post();
                     }
                     bench.Prompter.Answers.enqueue(IDYES);
                     view->findChild<QPushButton *>("Btn_Delete")->click();
                     view->Btn_OK()->click();
                 });
                 bench.Click("Btn_DeleteAccess");
             },
         .Succeeded = {"Delete the 2 selected cards?",
                       "Successed delete selected cards from device"},
         // The middle command reads the list; a refusal can only come at a deletion.
         .Failed = {"Upload failed,Please try again!"},
         .Refused = {"Delete the 2 selected cards?", refused.first()},
         .FaultAtCode = 0xC1},
        {.Name = "master cards",
         .Run =
             [](TFaultMatrixBench &bench) {
                 bench.OnDialog([](QWidget *dialog) {
                     auto *form = qobject_cast<TMCardSettingForm *>(dialog);
                     form->Edit_CardAdd()->setText("00000042");
                     form->Btn_OK()->click();
                 });
                 bench.Click("Btn_SettingManangerCard");
             },
         .Succeeded = {"Successed set this manange card"}, .Failed = downloadFailed, .Refused = refused,
         .FaultAtCode = 0xC5},
        {.Name = "clear cards", .Prepare = [](TFaultMatrixBench &bench) { StoreStationCards(bench, 3); },
         .Run =
             [](TFaultMatrixBench &bench) {
                 bench.Prompter.Answers.enqueue(IDYES);
                 bench.Click("Btn_ClearCard");
             },
         .Succeeded = {"Delete all 3 cards of the door station?", "The acccess data have been removed!" + clearedCopy},
         // The clearing may have gone through with its reply lost: the copy is named.
         .Failed = {"Delete all 3 cards of the door station?", "Clear Access Data Failure,Please try again!" + clearedCopy},
         .Refused = {"Delete all 3 cards of the door station?",
                     "Clear Access Data Failure,Please try again!" + clearedCopy},
         // The fault comes with the clearing itself, after the safety copy was saved.
         .FaultAtCode = 0xC2},
        {.Name = "card-file download",
         .Prepare = [](TFaultMatrixBench &bench) { FilePage(bench).AppendCards(SampleCardList(40)); },
         .Run =
             [](TFaultMatrixBench &bench) {
                 bench.Prompter.Answers.enqueue(IDYES);
                 bench.Click("Btn_DownloadFile");
             },
         .Succeeded = {replaceCards, "Download success!"}, .Failed = {replaceCards, cardsFailed},
         .Refused = {replaceCards, cardsFailed + " Code:30"},
         .Check = [](TFaultMatrixBench &bench, bool) { QCOMPARE(FileRows(bench), 40); },
         // The first batch after the clearing (the safety copy's reads come before it).
         .FaultAtCode = 0xC4},
        {.Name = "append from device",
         .Prepare =
             [](TFaultMatrixBench &bench) {
                 StoreStationCards(bench, 40);
                 FilePage(bench).AppendCards(SampleCardList(2, 30000001));
             },
         .Run = click("Btn_Importfromdevice"), .Succeeded = {"Import completed, 40 cards added"},
         .Failed = {"Upload failed,Please try again!"},
         .Check = [](TFaultMatrixBench &bench, bool bitten) { QCOMPARE(FileRows(bench), bitten ? 2 : 42); }},
        // A monitor that does not answer is a row of the scan, not a message.
        {.Name = "online check", .Prepare = ScanRange, .Run = click("Btn_OnlineCheck"),
         .Check = [](TFaultMatrixBench &bench, bool) { QCOMPARE(DebugRows(bench), 4); }},
        {.Name = "diagnose", .Prepare = ScanRange, .Run = click("Btn_Diagnose"),
         .Check = [](TFaultMatrixBench &bench, bool) { QCOMPARE(DebugRows(bench), 4); }},
        // The start's answer is not waited for: tracing begins whatever the station said.
        {.Name = "trace start", .Run = click("Btn_StartTrace"),
         .Check = [](TFaultMatrixBench &bench, bool) { QCOMPARE(TraceState(bench), TTraceState::Tracing); },
         .ChangesButtons = true},
        {.Name = "trace stop", .Prepare = click("Btn_StartTrace"), .Run = click("Btn_StopTrace"),
         .Failed = {"Stop trace failed,Please try again!"},
         .Check =
             [](TFaultMatrixBench &bench, bool bitten) {
                 QCOMPARE(TraceState(bench), bitten ? TTraceState::StopFailed : TTraceState::Idle);
             }},
        // Armed (C9), a card read (C8), armed again (C9): the fault comes at the re-arming.
        {.Name = "reader scan", .Prepare = [](TFaultMatrixBench &bench) { TFaultMatrixBench::Reveal(&FilePage(bench)); },
         .Run =
             [](TFaultMatrixBench &bench) {
                 FilePage(bench).Chk_ScanFromDevice()->click();
                 bench.Sim.PresentCard(AddedCard);
                 // The polls run on the worker, which writes the list of commands: it is
                 // read between two of them. What a poll found is handed on after it.
                 const auto issuedSoFar = [&bench] {
                     bench.SettleWorker();
                     return bench.Issued.size();
                 };
                 QTRY_VERIFY(issuedSoFar() >= 3);
                 QCoreApplication::processEvents();
                 if (FilePage(bench).Chk_ScanFromDevice()->isChecked())
                     FilePage(bench).Chk_ScanFromDevice()->click();
             },
         .Failed = {"Communication error!"}, .Refused = {"Communication error!"},
         .Check =
             [](TFaultMatrixBench &bench, bool) {
                 QCOMPARE(FileRows(bench), 1);
                 QVERIFY(!FilePage(bench).ScanTimer()->isActive());
             },
          .FaultAt = 2},
    };
}
#pragma GCC diagnostic pop

inline const char *FaultName(EStationFault fault)
{
    switch (fault) {
    case EStationFault::NoAck:
        return "no acknowledgement";
    case EStationFault::WrongCode:
        return "wrong reply code";
    case EStationFault::BadChecksum:
        return "bad checksum";
    case EStationFault::Noise:
        return "noise before the answers";
    case EStationFault::LateReply:
        return "reply after the time-out";
    case EStationFault::FailureCode:
        return "success code 0";
    case EStationFault::Unplugged:
        return "adapter unplugged";
    }
    return "";
}

// Where an expected message says how many entries the station holds after a failure past
// its clearing: the cards (15 a batch) and names acknowledged before the fault came.
inline const QString WrittenPlaceholder = QStringLiteral("%w");

inline QStringList WithWrittenBeforeFault(QStringList messages, const TFaultMatrixBench &bench)
{
    int written = 0;
    for (std::size_t i = 0; i < bench.FaultAt && i < bench.Issued.size(); ++i)
        written += bench.Issued[i].Code == 0xC4 ? 15 : bench.Issued[i].Code == 0x33 ? 1 : 0;
    for (QString &message : messages)
        message.replace(WrittenPlaceholder, QString::number(written));
    return messages;
}

// The cell starts from a new workbench.
inline void ExpectNewWorkbench(const TFaultMatrixBench &bench)
{
    QVERIFY2(bench.Leftovers.isEmpty(), qPrintable(bench.Leftovers.join(QStringLiteral("\n"))));
}

// Runs the operation on the kept workbench with nothing going wrong and checks its
// messages; returns the number of the middle command it issued.
inline std::size_t CleanRun(const TTestFolder &folder, TKeptWorkbench &workbench, const TOperation &operation)
{
    TFaultMatrixBench bench(folder, workbench);
    ExpectNewWorkbench(bench);
    if (QTest::currentTestFailed())
        return 0;
    if (operation.Prepare)
        operation.Prepare(bench);
    bench.StartCounting();
    operation.Run(bench);
    bench.SettleWorker();
    [&] {
        QCOMPARE(WithSafetyCopyShown(bench.Prompter.MessageTexts()), operation.Succeeded);
        QVERIFY(!bench.Issued.empty());
    }();
    return bench.Issued.size() / 2;
}

// Runs the operation with inject called before its command chosen (or the middle one) and
// checks how the workbench came out of it.
inline void RunFaulted(TFaultMatrixBench &bench, const TOperation &operation, std::size_t middle,
                       std::function<void()> inject)
{
    ExpectNewWorkbench(bench);
    if (operation.Prepare)
        operation.Prepare(bench);
    const QMap<QString, bool> buttons = bench.ButtonStates();
    bench.StartCounting();
    bench.InjectAt(operation.FaultAt.value_or(middle), operation.FaultAtCode, std::move(inject));
    operation.Run(bench);
    bench.SettleWorker();

    QVERIFY(bench.FaultOn);
    const bool bitten = FaultBites(*bench.Fault, bench.Issued, bench.FaultAt);
    const QStringList expected = !bitten                                      ? operation.Succeeded
                                 : bench.Fault == EStationFault::FailureCode ? operation.Refused
                                                                             : operation.Failed;
    QCOMPARE(WithSafetyCopyShown(bench.Prompter.MessageTexts()), WithWrittenBeforeFault(expected, bench));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!bench.ProgressShown());
    QVERIFY(!bench.TipShown());
    if (bitten && !operation.ChangesButtons)
        QCOMPARE(bench.ButtonStates(), buttons);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(bench.Host.Link().DetectDev());
    if (operation.Check)
        operation.Check(bench, bitten);
}

} // namespace FaultMatrix
