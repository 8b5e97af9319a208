// The operations that clear a list of the station and write it anew (card restore, card-file
// download, room-table download, and the command line's apply with a card file), each
// stopped after its clearing by a fault or by the user: the adapter pulled out, the station
// falling silent, one corrupted reply, Cancel. Whatever stopped it, the message says how many
// entries the station now holds, and the station holds exactly that many; the cards it held
// before (cards or room table) are in the safety copy the message names, and restoring that
// copy gives them back.

#include "faultmatrixoperations.h"
#include "support/windowthread.h"

#include "core/apppath.h"
#include "ctlenvironment.h"
#include "i18n/textcatalogue.h"
#include "griddata/memorytable.h"
#include "roomtable/roomtablecsv.h"
#include "roomtable/roomtabledataset.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/roomtabledownload.h"
#include "workbench/operations/readall.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <csignal>

using namespace FaultMatrix;

namespace {

enum class EStop { Unplugged, Silent, CorruptedReply, Cancelled };

constexpr int OldCards = 25;
constexpr int NewCards = 40;
constexpr int OldNames = 6;
constexpr int TableNames = 4;
constexpr quint32 FirstNewCard = 12000001;

struct TCell
{
    const char *Operation;
    quint8 WriteCode;    // the writes after the clearing
    EStop Stop;
};

int StationCards(const TDoorStationSim &sim)
{
    return int(sim.State().Access.Cards.Count());
}

int StationNames(const TDoorStationSim &sim)
{
    return int(sim.State().Lists.NameList.size());
}

// "... 15 of 40 ... written": the two numbers a message after the clearing tells.
std::optional<std::pair<int, int>> WrittenOf(const QString &message)
{
    static const QRegularExpression pattern(QStringLiteral("(\\d+) of (\\d+) (cards|names) written"));
    const QRegularExpressionMatch match = pattern.match(message);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair{match.captured(1).toInt(), match.captured(2).toInt()};
}

// The cards and master cards the station holds, as a restore of its backup must give them back.
TDeviceCards StationCardsRead(TDeviceLink &link)
{
    TNoProgress progress;
    const std::optional<TDeviceCards> cards = ReadDeviceCards(link, progress);
    if (!cards)
        qFatal("the station has no access control");
    return *cards;
}

bool SameCards(const TDeviceCards &a, const TDeviceCards &b)
{
    return a.Cards == b.Cards && a.MCard_Add == b.MCard_Add && a.MCard_Del == b.MCard_Del;
}

// Runs the command line in-process against link; returns the exit code, the JSON in json.
int RunCtlCommand(const QStringList &arguments, TDeviceLink &link, std::atomic<int> &interrupted, QJsonObject &json)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    TCtlEnvironment env{outStream, errStream};
    env.Interrupted = &interrupted;
    env.OpenStation = [&link](const QString &, int, TCtlError &) -> TDeviceLink * { return &link; };
    const int exitCode = RunCtl(arguments + QStringList{QStringLiteral("--json")}, env);
    json = QJsonDocument::fromJson(out.toUtf8()).object();
    return exitCode;
}

} // namespace

Q_DECLARE_METATYPE(EStop)

class TestClearMatrix : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;
    // One workbench for all cells, each starting from it as a new one.
    std::unique_ptr<TKeptWorkbench> FWorkbench;

    // The station before: cards, and the names a room table read from it shows.
    static void FillStation(TDoorStationSim &sim)
    {
        sim.EditState([](DoorSim::TDoorStationState &state) {
            DoorSim::AddSampleCards(state, OldCards);
            DoorSim::AddSampleNames(state, TableNames);
        });
    }

    QString NewCardFile(const char *name) const
    {
        const QString fileName = FFolder.FilePath(QLatin1String(name));
        TDevice_VQL27X::SaveCardList(SampleCardList(NewCards, FirstNewCard), {}, {}, fileName);
        return fileName;
    }

    // The project apply writes: the station as it is, with a room table of TableNames names.
    QString ProjectFile(TDeviceLink &link) const
    {
        TDevice_VQL27X device;
        TNoProgress progress;
        TUploadResult read;
        if (!ReadAll(link, device, progress, read))
            qFatal("the station could not be read");
        const QString fileName = FFolder.FilePath(QStringLiteral("project.ddx"));
        device.SaveToFile(fileName);
        return fileName;
    }

    // Starts the operation as the installer does, answering its questions up to the clearing.
    void RunInWindow(TFaultMatrixBench &bench, const QString &operation) const
    {
        if (operation == u"restore") {
            bench.Prompter.FileNames.enqueue(NewCardFile("new.acd"));
            bench.OnDialog([](QWidget *dialog) { qobject_cast<TCardViewForm *>(dialog)->Btn_OK()->click(); });
            bench.Click("Btn_RestoreAccess");
        } else if (operation == u"card-file download") {
            FilePage(bench).AppendCards(SampleCardList(NewCards, FirstNewCard));
            bench.Prompter.Answers.enqueue(IDYES);
            bench.Click("Btn_DownloadFile");
        } else {
            Upload(bench);
            // The station gains names the table does not have: all of them are cleared.
            bench.Sim.EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleNames(state, OldNames); });
            bench.Prompter.Asked.clear();
            bench.Click("Btn_DownloadRoomTable");
        }
    }

private slots:
    QString SafetyFolder() const { return FFolder.FilePath(QStringLiteral("safety")); }

    // The one safety copy the cell saved.
    QString SafetyCopy() const
    {
        const QStringList copies = QDir(SafetyFolder()).entryList(QDir::Files);
        if (copies.size() != 1)
            return {};
        return QDir(SafetyFolder()).filePath(copies.first());
    }

    // The copy holds exactly what the station held before, and restoring it, as Restore From
    // File does, gives that station back.
    static void CheckRestoringTheCopy(TInProcessStation &station, const QString &copy, const TDeviceCards &before)
    {
        station.Link.SetPlugged(true);
        station.Sim.SetFaults({});
        station.Link.BeforeExecute = nullptr;
        TDeviceCards saved;
        saved.Cards = TDevice_VQL27X::LoadCardList(copy, saved.MCard_Add, saved.MCard_Del);
        QVERIFY(SameCards(saved, before));
        TNoProgress progress;
        RestoreDeviceCards(station.Link, saved.Cards, progress, TSafetyCopy::Skip, saved.MCard_Add, saved.MCard_Del);
        QVERIFY(SameCards(StationCardsRead(station.Link), before));
    }

    // The same for the room table: the copy, imported as the room table page imports a CSV
    // file and downloaded, gives the station its names back.
    static void CheckRestoringTheNames(TInProcessStation &station, const QString &copy,
                                       const std::map<int, QByteArray> &before)
    {
        station.Link.SetPlugged(true);
        station.Sim.SetFaults({});
        station.Link.BeforeExecute = nullptr;
        TMemoryTable table;
        DeclareRoomTableFields(table);
        ResetRoomTable(table);
        SetRoomTableRows(table, RoomTableRowsFromCsv(ReadTestFile(copy)));
        TNoProgress progress;
        DownloadNameList(station.Link, TakeNameList(table), false, progress, TSafetyCopy::Skip);
        QVERIFY(station.Sim.State().Lists.NameList == before);
    }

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

    void cleanup()
    {
        SetAppPath(QCoreApplication::applicationDirPath());
    }
    void cleanupTestCase() { FWorkbench.reset(); }

    void aStopAfterTheClearingSaysWhatTheStationHolds_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<EStop>("stop");
        const std::pair<const char *, EStop> stops[] = {{"adapter pulled", EStop::Unplugged},
                                                        {"station silent", EStop::Silent},
                                                        {"corrupted reply", EStop::CorruptedReply},
                                                        {"cancel", EStop::Cancelled}};
        for (const char *operation : {"restore", "card-file download", "room table", "apply"})
            for (const auto &[name, stop] : stops)
                QTest::addRow("%s / %s", operation, name) << QString::fromLatin1(operation) << stop;
    }
    void aStopAfterTheClearingSaysWhatTheStationHolds()
    {
        QFETCH(QString, operation);
        QFETCH(EStop, stop);
        const bool names = operation == u"room table";
        const quint8 writeCode = names ? 0x33 : 0xC4;

        TFaultMatrixBench bench(FFolder, *FWorkbench);
        ExpectNewWorkbench(bench);
        TInProcessStation &station = FWorkbench->Station;
        FillStation(station.Sim);
        station.Sim.EditState([](DoorSim::TDoorStationState &state) {
            state.Access.MasterAdd = 11112222;
            state.Access.MasterDel = 12223333;
        });
        const TDeviceCards before = StationCardsRead(station.Link);
        std::atomic<int> interrupted{0};
        bool corrupting = false;
        int writes = 0;
        std::optional<std::map<int, QByteArray>> namesBefore;
        // The fault comes with the second write after the clearing; a corrupted reply spoils
        // that write's reply only.
        station.Link.BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            if (corrupting) {
                station.Sim.SetFaults({});
                corrupting = false;
            }
            // What the station held as its room table was cleared.
            if (cmd.CmdCode == 0x35 && !namesBefore)
                namesBefore = station.Sim.State().Lists.NameList;
            if (cmd.CmdCode != writeCode || ++writes != 2)
                return;
            switch (stop) {
            case EStop::Unplugged:
                station.Link.SetPlugged(false);
                break;
            case EStop::Silent: {
                TSimFaults faults;
                faults.Silent = true;
                station.Sim.SetFaults(faults);
                break;
            }
            case EStop::CorruptedReply: {
                TSimFaults faults;
                faults.BadChecksum = true;
                station.Sim.SetFaults(faults);
                corrupting = true;
                break;
            }
            case EStop::Cancelled:
                if (operation == u"apply")
                    interrupted = SIGINT;
                else
                    OnWindowThread([&] {
                        bench.Prompter.Answers.enqueue(IDYES);
                        bench.Click("Btn_CancelOperation");
                    });
                break;
            }
        };

        QString message;
        QString jsonCopy;
        std::optional<std::pair<int, int>> said;
        if (operation == u"apply") {
            const QString project = ProjectFile(station.Link);
            QJsonObject json;
            const int exitCode = RunCtlCommand({QStringLiteral("apply"), project, QStringLiteral("--cards"),
                                                NewCardFile("new.acd"), QStringLiteral("--yes")},
                                               station.Link, interrupted, json);
            const QJsonObject error = json.value(QStringLiteral("error")).toObject();
            message = error.value(QStringLiteral("message")).toString();
            said = WrittenOf(message);
            if (said) {
                QCOMPARE(exitCode, stop == EStop::Cancelled ? int(ExitInterrupted) : int(ExitFailed));
                QCOMPARE(error.value(QStringLiteral("written")).toInt(-1), said->first);
                QCOMPARE(error.value(QStringLiteral("total")).toInt(-1), said->second);
                jsonCopy = error.value(QStringLiteral("safety_copy")).toString();
            }
        } else {
            RunInWindow(bench, operation);
            const QStringList messages = bench.Prompter.MessageTexts();
            QVERIFY(!messages.isEmpty());
            message = messages.last();
            said = WrittenOf(message);
            QVERIFY(!QApplication::overrideCursor());
            QVERIFY(bench.Control<QWidget>("WorkPage")->isEnabled());
            if (said && !names) {
                // The information page follows without asking a station that may be gone.
                QCOMPARE(bench.Control<QLabel>("Label_AccessCardNumber")->text(), QString::number(said->first));
            }
        }
        qInfo("%s", qPrintable(message));

        const int held = names ? StationNames(station.Sim) : StationCards(station.Sim);
        const int total = names ? TableNames : NewCards;
        if (!said) {
            // Only the names' writes carry no reply a corruption could spoil: the download ends.
            QVERIFY2(names && stop == EStop::CorruptedReply, qPrintable(message));
            QCOMPARE(held, total);
            return;
        }
        QCOMPARE(said->second, total);
        QCOMPARE(said->first, held);
        QVERIFY(held < total);

        const QString copy = SafetyCopy();
        QVERIFY2(!copy.isEmpty(), qPrintable(SafetyFolder()));
        const QString shown = QDir::toNativeSeparators(copy);
        if (names) {
            QVERIFY2(message.endsWith("\nThe room table the door station held before is saved in " + shown
                                      + ". To put it back, Import it on the Room Table page and Download Room Table."),
                     qPrintable(message));
            QVERIFY(namesBefore);
            CheckRestoringTheNames(station, copy, *namesBefore);
            return;
        }
        const QString putBack = operation == u"apply"
                                    ? "To put them back: vql27ctl restore \"" + shown + '"'
                                    : QStringLiteral("Restore From File (Access Control, Device Operation) puts them back.");
        QVERIFY2(message.endsWith("\nThe cards the door station held before are saved in " + shown + ". " + putBack),
                 qPrintable(message));
        if (operation == u"apply")
            QCOMPARE(jsonCopy, shown);
        CheckRestoringTheCopy(station, copy, before);
    }

    void cancelAnsweredNoGoesOnToTheEnd_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("success");
        QTest::newRow("restore") << "restore" << "Stopping now leaves the door station with 30 of 40 cards. Stop anyway?"
                                 << "Restore access data successed";
        QTest::newRow("card-file download") << "card-file download"
                                            << "Stopping now leaves the door station with 30 of 40 cards. Stop anyway?"
                                            << "Download success!";
        QTest::newRow("room table") << "room table"
                                    << "Stopping now leaves the door station with 2 of 4 names. Stop anyway?"
                                    << "Download success!";
    }
    void cancelAnsweredNoGoesOnToTheEnd()
    {
        QFETCH(QString, operation);
        QFETCH(QString, question);
        QFETCH(QString, success);
        const bool names = operation == u"room table";
        TFaultMatrixBench bench(FFolder, *FWorkbench);
        ExpectNewWorkbench(bench);
        TInProcessStation &station = FWorkbench->Station;
        FillStation(station.Sim);
        int writes = 0;
        bool cancelAgain = false;
        station.Link.BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            if (cmd.CmdCode != (names ? 0x33 : 0xC4) || ++writes != 2)
                return;
            // Pressed, answered No (the default): the operation goes on, and Cancel can be
            // pressed again.
            OnWindowThread([&] { bench.Click("Btn_CancelOperation"); });
        };
        bench.Host.Observed.AfterExecute = [&](const TBaseDeviceCmd &cmd) {
            if (writes == 3 && cmd.CmdCode == (names ? 0x33 : 0xC4))
                OnWindowThread([&] { cancelAgain = bench.Control<QPushButton>("Btn_CancelOperation")->isEnabled(); });
        };
        RunInWindow(bench, operation);
        QVERIFY(cancelAgain);
        const QStringList messages = bench.Prompter.MessageTexts();
        QCOMPARE(messages.mid(messages.size() - 2), (QStringList{question, success}));
        QCOMPARE(names ? StationNames(station.Sim) : StationCards(station.Sim), names ? TableNames : NewCards);
    }
};

QTEST_MAIN(TestClearMatrix)
#include "tst_clearmatrix.moc"
