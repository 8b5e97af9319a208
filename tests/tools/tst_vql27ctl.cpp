// The command-line tool: every command over the in-process link, its output and exit codes;
// apply against a station that changes after the write; refused files that send nothing;
// Ctrl-C during a trace; one apply over the real bus thread on a pseudo-terminal.

#include "ctlenvironment.h"
#include "ctlport.h"

#include "core/ansicodepage.h"
#include "device/devicedata.h"
#include "doorstationsim.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "protocol/devicecmdmanager.h"
#include "workbench/operations/stationcompare.h"
#include "simnamerecord.h"
#include "support/inprocesslink.h"
#include "support/refusedvalues.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <memory>

using DoorSim::TDoorStationState;

namespace {
// Runs the command-line tool in-process through RunCtl. The TCtlEnvironment sends its output
// streams into FOut and FErr, its OpenStation hands back a TTraceWatchedLink over a fresh
// TDoorStationSim, and its Interrupted points at FInterrupted. init rebuilds the simulator with
// three names and four cards before each test, and cleanup drops the link before the simulator it
// refers to. Tests judge what went to the station by the frame codes the simulator recorded,
// compared with the command codes below. They usually clear the recorded frames first, so the read
// that builds a project file is not counted. SchemaFault checks every --json document against the
// tool's schema.
constexpr quint8 ParamsWrite = 0x30;
constexpr quint8 AdvParamsWrite = 0x40;
constexpr quint8 TagWrite = 0x33;
constexpr quint8 NameListClear = 0x35;
constexpr quint8 CardsClear = 0xC2;
constexpr quint8 CardsWrite = 0xC4;
constexpr quint8 CardsRead = 0xC1;
constexpr quint8 CardDelete = 0xC3;
constexpr quint8 CardAdd = 0xC7;
constexpr quint8 MasterAddWrite = 0xC5;
constexpr quint8 MasterDeleteWrite = 0xC6;
constexpr quint8 TraceStart = 0x90;
constexpr quint8 TraceStop = 0x92;
// The codes AnyWriteSent counts as writes. CardsRead, TraceStart and TraceStop are not among them,
// so a read-only command may send those and still pass.
const QList<quint8> WriteCodes = {ParamsWrite, AdvParamsWrite, TagWrite,          NameListClear,    CardsClear,
                                  CardsWrite,  CardDelete,     CardAdd, MasterAddWrite, MasterDeleteWrite};

// The in-process link with a look at each take of trace records.
class TTraceWatchedLink : public TInProcessLink
{
public:
    using TInProcessLink::TInProcessLink;
    // Called before each take with a take count that starts at 1, so a hook can inject a record on
    // the first take and interrupt on the second.
    std::function<void(int take)> BeforeTake;

    TTraceRecordList TakeTraceRecords() override
    {
        // FTakes counts only while a hook is set; since init recreates the link, the count starts
        // at zero in every test.
        if (BeforeTake)
            BeforeTake(++FTakes);
        // The records come from the base link after the hook ran, so a record the hook emits is
        // part of this same take.
        return TInProcessLink::TakeTraceRecords();
    }

private:
    int FTakes = 0;
};

bool TypeMatches(const QJsonValue &value, const QString &type)
{
    // QJsonValue stores every number as a double, so an integer is a double with no fraction: 7.0
    // passes, 7.5 fails.
    if (type == u"integer")
        return value.isDouble() && value.toDouble() == std::floor(value.toDouble());
    if (type == u"number")
        return value.isDouble();
    if (type == u"string")
        return value.isString();
    if (type == u"boolean")
        return value.isBool();
    if (type == u"object")
        return value.isObject();
    if (type == u"array")
        return value.isArray();
    // Besides "null", any type name not handled above matches no value.
    return type == u"null" && value.isNull();
}

// The first way value breaks schema (the JSON Schema keywords the tool's schema uses: type,
// enum, required, properties, additionalProperties, items), or empty when it keeps it.
QString SchemaFault(const QJsonValue &value, const QJsonObject &schema, const QString &path)
{
    // enum is checked before type; QJsonArray::contains compares by value, so 3 matches an enum
    // entry 3.
    if (schema.contains(QStringLiteral("enum")) && !schema.value(QStringLiteral("enum")).toArray().contains(value))
        return path + QStringLiteral(": not one of its values");
    if (const QJsonValue type = schema.value(QStringLiteral("type")); !type.isUndefined()) {
        // type may be one name or an array of names; the value must match at least one, so
        // ["string", "null"] accepts null.
        const QJsonArray types = type.isArray() ? type.toArray() : QJsonArray{type};
        if (std::none_of(types.begin(), types.end(), [&](const QJsonValue &t) { return TypeMatches(value, t.toString()); }))
            return path + QStringLiteral(": not of its type");
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const QJsonObject properties = schema.value(QStringLiteral("properties")).toObject();
        // required is checked before the members, so a missing member is reported ahead of a
        // member with a wrong value.
        for (const QJsonValue &required : schema.value(QStringLiteral("required")).toArray())
            if (!object.contains(required.toString()))
                return path + QStringLiteral(": lacks ") + required.toString();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // A member the schema does not list is allowed unless additionalProperties is exactly
            // false; an additionalProperties given as a schema object is not applied.
            if (!properties.contains(it.key())) {
                if (schema.value(QStringLiteral("additionalProperties")) == QJsonValue(false))
                    return path + QStringLiteral(": has no member ") + it.key();
                continue;
            }
            // Recurses with the path extended by the member name, so a fault reads like
            // "document.error.key: not of its type".
            if (QString fault = SchemaFault(it.value(), properties.value(it.key()).toObject(), path + u'.' + it.key());
                !fault.isEmpty())
                return fault;
        }
    }
    // items is taken as one schema for every element; the path gains the index, as in
    // "document.differences[2]".
    if (value.isArray() && schema.contains(QStringLiteral("items"))) {
        const QJsonArray items = value.toArray();
        for (qsizetype i = 0; i < items.size(); ++i)
            if (QString fault = SchemaFault(items.at(i), schema.value(QStringLiteral("items")).toObject(),
                                            path + QStringLiteral("[%1]").arg(i));
                !fault.isEmpty())
                return fault;
    }
    // Empty means no keyword checked here is broken.
    return {};
}

} // namespace

class TestVql27Ctl : public QObject
{
    Q_OBJECT

private:
    // Recreated in init for every test, so state edits never carry from one test to the next.
    std::unique_ptr<TDoorStationSim> FSim;
    // Holds a reference to *FSim, which is why cleanup resets it before FSim.
    std::unique_ptr<TTraceWatchedLink> FLink;
    // Renewed in init; Run puts its path in place of "{dir}" in arguments.
    TTestFolder FFolder;
    QString FOut;
    QString FErr;
    // The environment keeps a pointer to this; hooks set it to SIGINT mid-command to act as
    // Ctrl-C.
    std::atomic<int> FInterrupted{0};
    // Whether the tool may prompt; when it does, it reads FAnswer as the reply.
    bool FCanAsk = false;
    QString FAnswer;

    int Run(QStringList arguments)
    {
        // arguments is taken by value, so replacing "{dir}" leaves the caller's list, such as the
        // shared apply list in applyConverges, unchanged.
        for (QString &argument : arguments)
            argument.replace(QStringLiteral("{dir}"), FFolder.Path());
        // Output from the previous command is cleared, so each check sees only this run.
        FOut.clear();
        FErr.clear();
        QTextStream out(&FOut);
        QTextStream err(&FErr);
        TCtlEnvironment env{out, err};
        env.CanAsk = FCanAsk;
        env.ReadAnswer = [this] { return FAnswer; };
        env.Interrupted = &FInterrupted;
        // A poll interval of zero keeps trace tests from waiting between takes.
        env.TracePollMs = 0;
        // The ports row in commands looks for text of the form this produces.
        env.DescribePort = [](int number) { return QStringLiteral("COM%1: described").arg(number); };
        // Port and wait time are ignored; while the link is plugged the same link is returned for
        // every command. Otherwise why carries the key and message that noStationIsExitTwo and
        // noStationIsAnErrorObject check.
        env.OpenStation = [this](const QString &, int, TCtlError &why) -> TDeviceLink * {
            if (FLink->DeviceLinked())
                return FLink.get();
            why = {QStringLiteral("CTL_NoStation"), QStringLiteral("nothing answered")};
            return nullptr;
        };
        return RunCtl(arguments, env);
    }

    QJsonObject RunJson(const QStringList &arguments, int expectedExit)
    {
        // A wrong exit code only warns, so the caller's own check of the "exit" member reports the
        // failure; output that is not JSON gives an empty object.
        const int exitCode = Run(arguments + QStringList{QStringLiteral("--json")});
        if (exitCode != expectedExit)
            qWarning("exit %d: %s%s", exitCode, qPrintable(FOut), qPrintable(FErr));
        return QJsonDocument::fromJson(FOut.toUtf8()).object();
    }

    QList<quint8> SentCodes() const
    {
        // The codes in the order the simulator received them since its last ClearObservations.
        QList<quint8> codes;
        for (const TSimReceivedFrame &frame : FSim->ReceivedFrames())
            codes.append(frame.Code);
        return codes;
    }

    bool AnyWriteSent() const
    {
        for (const quint8 code : SentCodes())
            if (WriteCodes.contains(code))
                return true;
        return false;
    }

    // The station's own configuration as a project file, and its cards as a card file.
    QString StationProject()
    {
        const QString path = FFolder.FilePath(QStringLiteral("station.ddx"));
        // qFatal ends the whole run, because every caller needs this file to exist.
        if (Run({QStringLiteral("read"), path}) != ExitDone)
            qFatal("read failed: %s", qPrintable(FErr));
        return path;
    }

    // The project file with one change made to its record.
    QString ChangedProject(const std::function<void(TDevice_VQL27X &)> &change)
    {
        TDevice_VQL27X device;
        // Each call rereads the station first, so the change applies to the station's current
        // state and overwrites changed.ddx from any earlier call.
        device.LoadFromFile(StationProject());
        change(device);
        const QString path = FFolder.FilePath(QStringLiteral("changed.ddx"));
        device.SaveToFile(path);
        // Cleared last, so the reads made to build the file are not among SentCodes when the
        // command under test runs.
        FSim->ClearObservations();
        return path;
    }

private slots:
    void initTestCase()
    {
        // Called once for its effect before the first command runs.
        DeviceCmdManager();
    }

    void init()
    {
        // Reset for every test, because messagesInTheSettingsLanguage loads German and the other
        // tests match English text.
        SetAnsiCodePage("windows-1252");
        ResetTextsToEnglish();
        QVERIFY(FFolder.Renew());
        FSim = std::make_unique<TDoorStationSim>();
        FSim->EditState([](TDoorStationState &state) {
            // Three room-table rows and four cards: "Access Card Number: 4", the third row in
            // diffNamesEachDifference and the four cards after each restore all rely on these
            // counts.
            DoorSim::AddSampleNames(state, 3);
            DoorSim::AddSampleCards(state, 4);
        });
        FLink = std::make_unique<TTraceWatchedLink>(*FSim);
        FInterrupted = 0;
        FCanAsk = false;
        FAnswer.clear();
    }

    void cleanup()
    {
        // The link refers to the simulator, so it goes first.
        FLink.reset();
        FSim.reset();
    }

    void commands_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // a part of standard output and error together

        // Braced string literals become a QStringList, so each row reads as a command line.
        const auto row = [](const char *name, const QStringList &arguments, int exitCode, const QString &output) {
            QTest::newRow(name) << arguments << exitCode << output;
        };
        row("info", {"info"}, ExitDone, "Model: VQL27X");
        row("info names the cards", {"info"}, ExitDone, "Access Card Number: 4");
        row("info as json", {"info", "--json"}, ExitDone, "\"model\": \"VQL27X\"");
        row("read", {"read", "{dir}/read.ddx"}, ExitDone, "Written to ");
        // An empty expected output matches any text, so this row checks only the exit code.
        row("read into no folder", {"read", "{dir}/none/read.ddx"}, ExitFailed, "");
        row("backup", {"backup", "{dir}/cards.acd"}, ExitDone, "Backup access data completed");
        row("write without a file", {"write", "{dir}/missing.ddx"}, ExitFailed, "does not exist");
        row("write with an unknown part", {"write", "{dir}/missing.ddx", "--only", "colours"}, ExitUsage,
            "--only takes params, advanced, tags and roomtable, not colours");
        row("restore without a file", {"restore", "{dir}/missing.acd", "--yes"}, ExitFailed, "does not exist");
        // Checks addresses 1 to 3; the third reports as online on the simulator.
        row("online check of three", {"online-check", "1-3"}, ExitDone, "3\tOnline\n");
        row("diagnose of one", {"diagnose", "7", "--json"}, ExitDone, "\"address\": 7");
        // Addresses must lie from 1 to 32, so 40 is a usage error before any station is asked.
        row("online check out of range", {"online-check", "0-40"}, ExitUsage, "a range is 1 to 32");
        row("trace without its time", {"trace"}, ExitUsage, "--seconds");
        row("ports", {"ports"}, ExitDone, "COM12: described");
        row("no command", {}, ExitUsage, "no command");
        row("unknown command", {"format"}, ExitUsage, "unknown command format");
        row("an option the command does not take", {"info", "--yes"}, ExitUsage, "info takes no --yes");
        row("too many arguments", {"read", "a.ddx", "b.ddx"}, ExitUsage, "wrong number of arguments");
        row("an option without its value", {"read", "--port"}, ExitUsage, "--port needs a value");
        row("a wait that is no number", {"info", "--wait", "soon"}, ExitUsage, "needs a number of seconds");
        row("help of a command", {"apply", "--help"}, ExitDone, "reads back what it wrote");
        row("help", {"help"}, ExitDone, "Exit codes: 0 done");
    }

    void commands()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QCOMPARE(Run(arguments), exitCode);
        // The text may be in either stream, because messages go to standard output or error
        // depending on the command.
        QVERIFY2((FOut + FErr).contains(output), qPrintable(FOut + FErr));
        // None of these commands may send a write, including those that fail.
        QVERIFY(!AnyWriteSent());
    }

    void messagesInTheSettingsLanguage()
    {
        // Both calls are needed: the file is loaded, then its texts are taken into use; init
        // switches back to English for the next test.
        QVERIFY(LoadLanguageFile(QStringLiteral(VQL_SOURCE_DIR "/lang/Language.DEU")));
        LoadLanguageTexts();
        // A missing file fails before any station is asked, so this message comes from the German
        // texts alone.
        QCOMPARE(Run({QStringLiteral("diff"), QStringLiteral("{dir}/missing.ddx")}), int(ExitFailed));
        QVERIFY2(FErr.contains(QStringLiteral("existiert nicht")), qPrintable(FErr));
        QCOMPARE(Run({QStringLiteral("info")}), int(ExitDone));
        QVERIFY2(FOut.contains(QStringLiteral("Zutrittskontrolle: ja")), qPrintable(FOut));
    }

    void noStationIsExitTwo()
    {
        // DeviceLinked becomes false, so the OpenStation lambda in Run returns null with its
        // "nothing answered" reason.
        FLink->SetPlugged(false);
        QCOMPARE(Run({QStringLiteral("info")}), int(ExitNoStation));
        QVERIFY(FErr.contains(QStringLiteral("nothing answered")));
        // The port list needs no station.
        QCOMPARE(Run({QStringLiteral("ports")}), int(ExitDone));
    }

    void readWritesAProjectTheWindowOpens()
    {
        // The project read back holds the simulator's three rows, its project name and its first
        // unlock code.
        const QString path = StationProject();
        TDevice_VQL27X device;
        device.LoadFromFile(path);
        QCOMPARE(device.NameList.size(), size_t(3));
        QCOMPARE(device.ProjectName, QStringLiteral("Project"));
        QCOMPARE(device.Unlockcode1, QByteArray("1234"));
    }

    void diffOfTheStationsOwnFileFindsNothing()
    {
        const QString path = StationProject();
        // Cleared after the read, so the check below sees only what diff sent.
        FSim->ClearObservations();
        QCOMPARE(Run({QStringLiteral("diff"), path}), int(ExitDone));
        QVERIFY2(FOut.contains(QStringLiteral("The door station holds what the file says.")), qPrintable(FOut));
        QVERIFY(!AnyWriteSent());
    }

    void diffNamesEachDifference()
    {
        // Five edits, four differences: TalkTime; ToneSelect and ToneText shown once as "3
        // (Melody)"; the owner in list index 1, reported as row 2; and the dropped last entry,
        // reported as row 3 with an empty file side.
        const QString path = ChangedProject([](TDevice_VQL27X &device) {
            device.TalkTime = 61;
            device.ToneSelect = 3;
            device.ToneText = QStringLiteral("Melody");
            device.NameList.at(1).OwnerName = QStringLiteral("New Owner");
            device.NameList.pop_back();
        });
        const QJsonObject result = RunJson({QStringLiteral("diff"), path}, ExitDifferences);
        QCOMPARE(result.value(QStringLiteral("exit")).toInt(), int(ExitDifferences));
        const QJsonArray differences = result.value(QStringLiteral("differences")).toArray();
        QCOMPARE(differences.size(), 4);
        QCOMPARE(differences.at(0).toObject().value(QStringLiteral("key")).toString(), QStringLiteral("TalkTime"));
        QCOMPARE(differences.at(0).toObject().value(QStringLiteral("file")).toString(), QStringLiteral("61"));
        // The tone once, by its index, named from each side's list.
        QCOMPARE(differences.at(1).toObject().value(QStringLiteral("key")).toString(), QStringLiteral("ToneSelect"));
        QCOMPARE(differences.at(1).toObject().value(QStringLiteral("file")).toString(), QStringLiteral("3 (Melody)"));
        QCOMPARE(differences.at(1).toObject().value(QStringLiteral("station")).toString(), QStringLiteral("0 (Ding Dong)"));
        QCOMPARE(differences.at(2).toObject().value(QStringLiteral("key")).toString(), QStringLiteral("NameList.OwnerName"));
        QCOMPARE(differences.at(2).toObject().value(QStringLiteral("row")).toInt(), 2);
        QCOMPARE(differences.at(2).toObject().value(QStringLiteral("file")).toString(), QStringLiteral("New Owner"));
        // The station's third row is not in the file.
        QCOMPARE(differences.at(3).toObject().value(QStringLiteral("row")).toInt(), 3);
        QCOMPARE(differences.at(3).toObject().value(QStringLiteral("file")).toString(), QString());
        QVERIFY(!AnyWriteSent());
    }

    void diffOfCards()
    {
        const QString cards = FFolder.FilePath(QStringLiteral("cards.acd"));
        // A backup straight after init matches the station, so the first diff exits done.
        QCOMPARE(Run({QStringLiteral("backup"), cards}), int(ExitDone));
        const QString project = StationProject();
        QCOMPARE(Run({QStringLiteral("diff"), project, QStringLiteral("--cards"), cards}), int(ExitDone));
        // The station now holds a card the backup lacks, giving exactly one "Card" difference
        // whose file side is empty.
        FSim->EditState([](TDoorStationState &state) { DoorSim::AddSampleCards(state, 5); });
        const QJsonObject result = RunJson({QStringLiteral("diff"), project, QStringLiteral("--cards"), cards}, ExitDifferences);
        const QJsonArray differences = result.value(QStringLiteral("differences")).toArray();
        QCOMPARE(differences.size(), 1);
        QCOMPARE(differences.at(0).toObject().value(QStringLiteral("key")).toString(), QStringLiteral("Card"));
        QCOMPARE(differences.at(0).toObject().value(QStringLiteral("file")).toString(), QString());
    }

    void writeSendsTheFile()
    {
        const QString path = ChangedProject([](TDevice_VQL27X &device) {
            device.MonTime = 44;
            device.ProjectName = QStringLiteral("Harbour View");
        });
        // A new project name for the station: --force says the file is meant for it.
        QCOMPARE(Run({QStringLiteral("write"), path, QStringLiteral("--force")}), int(ExitDone));
        // Both the parameters and the tags reached the station.
        QCOMPARE(FSim->State().Basic.MonTime, 44);
        QCOMPARE(FSim->State().Lists.ProjectName, QByteArray("Harbour View"));
    }

    void writeOnlySendsTheNamedParts()
    {
        const QString path = ChangedProject([](TDevice_VQL27X &device) {
            device.MonTime = 44;
            device.ProjectName = QStringLiteral("Harbour View");
        });
        QCOMPARE(Run({QStringLiteral("write"), path, QStringLiteral("--only"), QStringLiteral("tags"), QStringLiteral("--force")}),
                 int(ExitDone));
        // With --only tags the monitor time stays at the simulator's 30, while the project name, a
        // tag, is written.
        QCOMPARE(FSim->State().Basic.MonTime, 30);
        QCOMPARE(FSim->State().Lists.ProjectName, QByteArray("Harbour View"));
        QVERIFY(!SentCodes().contains(ParamsWrite));
        // The list after --only is comma-separated; one unknown part, colours, makes the whole
        // line a usage error.
        QCOMPARE(Run({QStringLiteral("write"), path, QStringLiteral("--only"), QStringLiteral("params,colours")}),
                 int(ExitUsage));
    }

    void refusedProjectSendsNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // The kind column selects the edit made in refusedProjectSendsNothing's switch.
        QTest::newRow("unlock code too short") << 0 << Text(u"APP_UnlockCode1Invalid");
        QTest::newRow("input mode too long") << 1 << Text(u"APP_InputModeInvalid");
        QTest::newRow("block name too long") << 2 << Text(u"APP_BlockNameTooLong");
        QTest::newRow("a tone the station does not list") << 3 << Text(u"APP_ValuesUnknown");
        QTest::newRow("a value the file does not hold") << 4 << Text(u"APP_ValuesUnknown");
    }

    void refusedProjectSendsNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        const QString path = ChangedProject([kind](TDevice_VQL27X &device) {
            switch (kind) {
            case 0: device.Unlockcode1 = "12"; break;
            case 1: device.InputMode = "222322221"; break;
            case 2: device.DeviceName = QStringLiteral("A block name far too long"); break;
            case 3: device.ToneSelect = 9; break;
            // UnknownValue stands for a value the file does not hold.
            default: device.MonSpeak = UnknownValue; break;
            }
        });
        // The same file goes through write and through apply --yes, and each must refuse it.
        for (const QStringList &command : {QStringList{QStringLiteral("write")},
                                           QStringList{QStringLiteral("apply"), QStringLiteral("--yes")}}) {
            // Cleared every round, so apply is judged without the frames of write.
            FSim->ClearObservations();
            const QJsonObject result = RunJson(command + QStringList{path}, ExitFailed);
            QCOMPARE(result.value(QStringLiteral("exit")).toInt(), int(ExitFailed));
            QVERIFY2(FErr.contains(message), qPrintable(FErr));
            QVERIFY2(!AnyWriteSent(), qPrintable(command.first()));
        }
        // Refused before the station was asked anything at all, except the tone, which
        // only the station's list can refuse.
        if (kind != 3)
            QVERIFY(SentCodes().isEmpty());
    }

    // Every value outside its range or list is refused by name before the first write, by
    // write and by apply alike; nothing is cut to fit.
    void aValueOutsideItsRulesIsRefusedBeforeAnyWrite_data() { AddValuesOutsideTheirRules(); }
    // AddValuesOutsideTheirRules supplies a key and a number per row; StationValue gives the
    // device field to set and the caption and rules the message must show.
    void aValueOutsideItsRulesIsRefusedBeforeAnyWrite()
    {
        QFETCH(QString, key);
        QFETCH(int, number);
        const TStationValue &value = StationValue(key);
        // value.Field is a pointer to member, so device.*value.Field sets whichever field the row
        // names.
        const QString path = ChangedProject([&](TDevice_VQL27X &device) { device.*value.Field = number; });
        for (const QStringList &command : {QStringList{QStringLiteral("write")},
                                           QStringList{QStringLiteral("apply"), QStringLiteral("--yes")}}) {
            FSim->ClearObservations();
            QCOMPARE(Run(command + QStringList{path}), int(ExitFailed));
            QVERIFY2(FErr.contains(Text(u"APP_ValuesRefused")), qPrintable(FErr));
            // The message must show the caption without its colon, then ": " and the number, as in
            // "Talk Timing: 12345".
            QVERIFY2(FErr.contains(CaptionWithoutColon(value.CaptionKey) + QStringLiteral(": ") + QString::number(number)),
                     qPrintable(FErr));
            QVERIFY2(FErr.contains(AllowedText(value)), qPrintable(FErr));
            // Not even a read may be sent: the refusal happens before the station is contacted.
            QVERIFY2(SentCodes().isEmpty(), qPrintable(command.first()));
        }
    }

    // One message names every refused value with what is allowed.
    void threeBadValuesAreNamedTogether()
    {
        // Three values outside their ranges: all must appear in one message, in the order shown,
        // with their allowed ranges.
        const QString path = ChangedProject([](TDevice_VQL27X &device) {
            device.TalkTime = 12345;
            device.UnLockTime = 250;
            device.DoorplateMode = 5;
        });
        QCOMPARE(Run({QStringLiteral("write"), path}), int(ExitFailed));
        QVERIFY2(FErr.contains(QStringLiteral("These values cannot be sent to the door station, so nothing was sent:\n"
                                              "Talk Timing: 12345 s (Allowed: 10 to 600 s)\n"
                                              "Unlock Timing: 250 s (Allowed: 1 to 99 s)\n"
                                              "Doorplate Mode: 5 (Allowed: 0 Call on two keys press, 1 Call on two "
                                              "keys press and \"#\" key press)")),
                 qPrintable(FErr));
        // The refusal comes before the station is contacted, so not even a read is recorded.
        QVERIFY(SentCodes().isEmpty());
    }

    // A room-table entry whose record cannot carry a field: refused with its row before the
    // station's room table is cleared.
    void anUnencodableRoomTableEntryKeepsTheStationsTable_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named");
        // The entry changed is list index 1, so the message names row 2; only this row checks the
        // row prefix, the others check the value's part.
        QTest::newRow("address below") << "RoomAddr" << "-3" << "Room table row 2: Address: -3 (Allowed: 1 to 128)";
        QTest::newRow("address above") << "RoomAddr" << "129" << "Address: 129 (Allowed: 1 to 128)";
        QTest::newRow("router above") << "RouterID" << "9" << "Router: 9 (Allowed: 0 to 8)";
        QTest::newRow("gateway above") << "GatewayID" << "256" << "Gateway: 256 (Allowed: 0 to 255)";
        QTest::newRow("gateway below") << "GatewayID" << "-1" << "Gateway: -1 (Allowed: 0 to 255)";
        QTest::newRow("user code of 9") << "UserCode" << "123456789" << "\"123456789\" (Allowed: at most 8 characters)";
        QTest::newRow("name of 21") << "OwnerName" << "A name of 21 letters." << "(Allowed: at most 20 characters)";
    }
    void anUnencodableRoomTableEntryKeepsTheStationsTable()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, named);
        // The station's room table before the command, compared after each run to show it was not
        // cleared.
        const auto stationNames = [this] { return FSim->State().Lists.NameList; };
        const auto before = stationNames();
        const QString path = ChangedProject([&](TDevice_VQL27X &device) {
            // List index 1 is the second of the three rows init adds.
            TNameListItem &entry = device.NameList.at(1);
            if (field == u"RoomAddr")
                entry.RoomAddr = value.toInt();
            else if (field == u"RouterID")
                entry.RouterID = value.toInt();
            else if (field == u"GatewayID")
                entry.GatewayID = value.toInt();
            else if (field == u"UserCode")
                entry.UserCode = value;
            else
                entry.OwnerName = value;
        });
        // write is limited to the room table so only that part is tried; apply tries everything.
        for (const QStringList &command :
             {QStringList{QStringLiteral("write"), QStringLiteral("--only"), QStringLiteral("roomtable")},
              QStringList{QStringLiteral("apply"), QStringLiteral("--yes")}}) {
            FSim->ClearObservations();
            QCOMPARE(Run(command + QStringList{path}), int(ExitFailed));
            QVERIFY2(FErr.contains(named), qPrintable(FErr));
            QVERIFY2(!AnyWriteSent(), qPrintable(command.first()));
            QVERIFY(stationNames() == before);
        }
    }

    void refusedCardFileSendsNothing_data()
    {
        QTest::addColumn<QString>("secondCode");
        QTest::addColumn<QString>("secondCard");
        QTest::addColumn<QString>("message");
        // The second row of the file is the one at fault, and the message says so.
        QTest::newRow("user code 40") << "40" << "12345679" << "Row 2 of the file";
        // Written once, the station would hold one card less than the tool reported.
        QTest::newRow("a card twice") << "05" << "12345678" << "This card No. already exist!\nRow 2 of the file";
    }
    void refusedCardFileSendsNothing()
    {
        QFETCH(QString, secondCode);
        QFETCH(QString, secondCard);
        QFETCH(QString, message);
        const QString project = StationProject();
        const QString cards = FFolder.FilePath(QStringLiteral("bad.acd"));
        // Two rows: a valid first card with user code 01, and a second whose user code and card
        // number come from the row.
        TCardList list = {{QStringLiteral("12345678"), {QStringLiteral("01"), QStringLiteral("12345678"), {}}},
                          {secondCard, {secondCode, secondCard, {}}}};
        // Saved with empty master cards, so only the user rows can be refused.
        TDevice_VQL27X::SaveCardList(list, {}, {}, cards);
        // Cleared after StationProject's read, so the check below shows that apply sent nothing at
        // all.
        FSim->ClearObservations();
        QCOMPARE(Run({QStringLiteral("apply"), project, QStringLiteral("--cards"), cards, QStringLiteral("--yes")}),
                 int(ExitFailed));
        QVERIFY2(FErr.contains(message), qPrintable(FErr));
        QVERIFY(SentCodes().isEmpty());
        // restore must refuse the same file with the same message, again before anything is sent.
        QCOMPARE(Run({QStringLiteral("restore"), cards, QStringLiteral("--yes")}), int(ExitFailed));
        QVERIFY2(FErr.contains(message), qPrintable(FErr));
        QVERIFY(SentCodes().isEmpty());
    }

    void restoreAsksOnlyWhereSomeoneCanAnswer()
    {
        const QString cards = FFolder.FilePath(QStringLiteral("cards.acd"));
        QCOMPARE(Run({QStringLiteral("backup"), cards}), int(ExitDone));
        // The station now holds six cards, so the restore of the four-card backup has something to
        // clear and write.
        FSim->EditState([](TDoorStationState &state) { DoorSim::AddSampleCards(state, 6); });
        FSim->ClearObservations();
        // Without --yes and with no one able to answer, restore stops as a usage error that names
        // --yes.
        QCOMPARE(Run({QStringLiteral("restore"), cards}), int(ExitUsage));
        QVERIFY2(FErr.contains(QStringLiteral("--yes")), qPrintable(FErr));
        FCanAsk = true;
        FAnswer = QStringLiteral("n");
        // The answer "n" also ends as a usage error, after the prompt named the six cards to be
        // cleared.
        QCOMPARE(Run({QStringLiteral("restore"), cards}), int(ExitUsage));
        QVERIFY2(FErr.contains(QStringLiteral("The 6 cards on the device will all be cleared.")), qPrintable(FErr));
        QVERIFY(!AnyWriteSent());
        FAnswer = QStringLiteral("y");
        QCOMPARE(Run({QStringLiteral("restore"), cards}), int(ExitDone));
        // With "y" the station holds the backup's four cards again.
        QCOMPARE(FSim->State().Access.Cards.Count(), 4);
    }

    // A backup holds the station's master cards and its restore writes them back: backup,
    // change, restore gives the station it was.
    void backupThenRestoreGivesTheSameStation()
    {
        FSim->EditState([](TDoorStationState &state) {
            // Known master cards before the backup, so the restore has distinct values to bring
            // back.
            state.Access.MasterAdd = 11110001;
            state.Access.MasterDel = 11110002;
        });
        const QString cards = FFolder.FilePath(QStringLiteral("cards.acd"));
        QCOMPARE(Run({QStringLiteral("backup"), cards}), int(ExitDone));
        // The station's cards at backup time, compared after the restore.
        const QList<DoorSim::TSimCard> cardsBefore = FSim->State().Access.Cards.Cards();
        FSim->EditState([](TDoorStationState &state) {
            state.Access.MasterAdd = 22220001;
            state.Access.MasterDel = 16777215;
            DoorSim::AddSampleCards(state, 9);
        });
        FCanAsk = true;
        FAnswer = QStringLiteral("y");
        QCOMPARE(Run({QStringLiteral("restore"), cards}), int(ExitDone));
        // The message may be on either stream, so both are searched.
        QVERIFY2(FOut.contains(Text(u"APP_FileMasterCardsSet")) || FErr.contains(Text(u"APP_FileMasterCardsSet")),
                 qPrintable(FOut + FErr));
        QCOMPARE(FSim->State().Access.MasterAdd, 11110001u);
        QCOMPARE(FSim->State().Access.MasterDel, 11110002u);
        QVERIFY(FSim->State().Access.Cards.Cards() == cardsBefore);
        // A fresh read compared with the backup shows no difference, cards included.
        QCOMPARE(Run({QStringLiteral("diff"), StationProject(), QStringLiteral("--cards"), cards}), int(ExitDone));
    }

    // A card file whose user card is one of its master cards, or whose master card is no
    // card number, is refused before the station's cards are cleared.
    void aCardFileAtOddsWithItsMasterCardsSendsNothing_data()
    {
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("message");
        // The master card equals the only user card.
        QTest::newRow("a user card is the master card") << "12345678" << "The user card can't be same as master card!";
        // A master card of seven digits is no valid card number.
        QTest::newRow("a master card of 7 digits") << "1234567" << "Master Card (for Add): 1234567";
    }
    void aCardFileAtOddsWithItsMasterCardsSendsNothing()
    {
        QFETCH(QString, master);
        QFETCH(QString, message);
        const QString cards = FFolder.FilePath(QStringLiteral("odd.acd"));
        const TCardList list = {{QStringLiteral("12345678"), {QStringLiteral("01"), QStringLiteral("12345678"), {}}}};
        // The row's value is the master card for adding; the master card for deleting is all
        // zeros.
        TDevice_VQL27X::SaveCardList(list, master, QStringLiteral("00000000"), cards);
        FSim->ClearObservations();
        QCOMPARE(Run({QStringLiteral("restore"), cards, QStringLiteral("--yes")}), int(ExitFailed));
        QVERIFY2(FErr.contains(message), qPrintable(FErr));
        QVERIFY(SentCodes().isEmpty());
    }

    void applyWritesAndVerifies()
    {
        const QString cards = FFolder.FilePath(QStringLiteral("cards.acd"));
        // The backup holds the station's four cards before they are changed below.
        QCOMPARE(Run({QStringLiteral("backup"), cards}), int(ExitDone));
        const QString path = ChangedProject([](TDevice_VQL27X &device) {
            device.WaitTime = 55;
            device.ToneSelect = 2;
            device.NameList.at(0).RoomAddr = 17;
        });
        // The station is taken to nine cards after the project file was written, so apply must
        // bring its cards back to the backup's four.
        FSim->EditState([](TDoorStationState &state) { DoorSim::AddSampleCards(state, 9); });
        QCOMPARE(Run({QStringLiteral("apply"), path, QStringLiteral("--cards"), cards, QStringLiteral("--yes")}),
                 int(ExitDone));
        // Printed only after the read-back matched both files.
        QVERIFY2(FOut.contains(QStringLiteral("the door station holds what the files say")), qPrintable(FOut));
        QCOMPARE(FSim->State().Basic.WaitTime, 55);
        QCOMPARE(FSim->State().Adv.ToneSelect, 2);
        QCOMPARE(FSim->State().Access.Cards.Count(), 4);
    }

    // Changes the monitor time on the station once the command after the parameters' write
    // comes, as someone at the station would.
    void ChangeMonitorTimeAfterTheWrite()
    {
        // Shared so the flag lives on in the hook after this function returns. The flag is tested
        // before it is set, so the change happens on the command after the parameters' write, not
        // on that write itself.
        auto written = std::make_shared<bool>(false);
        FLink->BeforeExecute = [this, written](const TBaseDeviceCmd &cmd) {
            if (*written)
                FSim->EditState([](TDoorStationState &state) { state.Basic.MonTime = 25; });
            *written = *written || cmd.CmdCode == ParamsWrite;
        };
    }

    // The station keeps the monitor time written, then something changes it again before it
    // is read back: apply says so.
    void applyFindsAValueChangedAfterTheWrite()
    {
        // Monitor time 44 is written; the hook then makes the station report 25 when apply reads
        // back.
        const QString path = ChangedProject([](TDevice_VQL27X &device) { device.MonTime = 44; });
        ChangeMonitorTimeAfterTheWrite();
        const QJsonObject result = RunJson({QStringLiteral("apply"), path}, ExitDifferences);
        QCOMPARE(result.value(QStringLiteral("exit")).toInt(), int(ExitDifferences));
        const QJsonArray differences = result.value(QStringLiteral("differences")).toArray();
        QCOMPARE(differences.size(), 1);
        const QJsonObject difference = differences.at(0).toObject();
        QCOMPARE(difference.value(QStringLiteral("key")).toString(), QStringLiteral("MonTime"));
        QCOMPARE(difference.value(QStringLiteral("file")).toString(), QStringLiteral("44"));
        QCOMPARE(difference.value(QStringLiteral("station")).toString(), QStringLiteral("25"));
        // For people: the caption with both values.
        FSim->EditState([](TDoorStationState &state) { state.Basic.MonTime = 30; });
        ChangeMonitorTimeAfterTheWrite();
        QCOMPARE(Run({QStringLiteral("apply"), path}), int(ExitDifferences));
        // The text form names the caption with the file's and the station's values.
        QVERIFY2(FOut.contains(QStringLiteral("Monitor Timing: File 44, Station 25")), qPrintable(FOut));
    }

    // Ctrl-C during a restore: the batch in flight is written, no further one, and the tool
    // says how many cards the station now holds.
    void interruptedRestoreSaysWhatItWrote()
    {
        const QString cards = FFolder.FilePath(QStringLiteral("forty.acd"));
        TCardList forty;
        // Forty cards, 10000001 to 10000040, all for user code 01.
        for (int i = 0; i < 40; ++i) {
            const QString cardNo = QString::number(10000001 + i);
            forty.emplace_back(cardNo, TCardItem{QStringLiteral("01"), cardNo, {}});
        }
        TDevice_VQL27X::SaveCardList(forty, {}, {}, cards);
        int batches = 0;
        // The interrupt is raised as the second batch is about to execute, so that batch is still
        // written and no third is sent.
        FLink->BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            if (cmd.CmdCode == CardsWrite && ++batches == 2)
                FInterrupted = SIGINT;
        };
        QCOMPARE(Run({QStringLiteral("restore"), cards, QStringLiteral("--yes")}), int(ExitInterrupted));
        QCOMPARE(batches, 2);
        // Two batches put 30 cards on the station, and the message gives the same count.
        QCOMPARE(FSim->State().Access.Cards.Count(), 30);
        QVERIFY2(FErr.contains(QStringLiteral(
                     "Restore cancelled: 30 of 40 cards written. The door station now holds these 30 cards.")),
                 qPrintable(FErr));
    }

    // A record arrives, then Ctrl-C: the record is printed and kept, the station told to stop.
    void interruptedTraceStopsTheStation()
    {
        // The first take receives one injected record; the second take raises the interrupt, so
        // the trace ends well before 3600 seconds.
        FLink->BeforeTake = [this](int take) {
            if (take == 1) {
                TSimTraceRecord record;
                // The hex code appears as "95" between tabs in the printed line checked below.
                record.Code = 0x95;
                FSim->EmitTraceRecord(record);
            } else {
                FInterrupted = SIGINT;
            }
        };
        const QString csv = FFolder.FilePath(QStringLiteral("trace.csv"));
        QCOMPARE(Run({QStringLiteral("trace"), QStringLiteral("--seconds"), QStringLiteral("3600"),
                      QStringLiteral("--csv"), csv}),
                 int(ExitInterrupted));
        // Trace start is the first command and one stop is the last, so the station was told to
        // stop after the interrupt.
        QCOMPARE(SentCodes().first(), TraceStart);
        QCOMPARE(SentCodes().count(TraceStop), 1);
        QCOMPARE(SentCodes().last(), TraceStop);
        QVERIFY2(FOut.startsWith(QStringLiteral("1\t")), qPrintable(FOut));
        QVERIFY(FOut.contains(QStringLiteral("\t95\t")));
        QVERIFY(FErr.contains(Text(u"CTL_Interrupted")));
        // The CSV file kept the record: it ends up with two line breaks.
        QCOMPARE(ReadTestFile(csv).count('\n'), 2);
    }

    // apply writes what differs and nothing else; a second apply writes nothing at all.
    void applyConverges()
    {
        const QString cards = FFolder.FilePath(QStringLiteral("cards.acd"));
        QCOMPARE(Run({QStringLiteral("backup"), cards}), int(ExitDone));
        const QString path = ChangedProject([](TDevice_VQL27X &device) { device.WaitTime = 55; });
        const QStringList apply = {QStringLiteral("apply"), path, QStringLiteral("--cards"), cards, QStringLiteral("--yes")};
        // The only difference is the wait time, so "changes" lists params alone.
        QJsonObject result = RunJson(apply, ExitDone);
        QCOMPARE(result.value(QStringLiteral("changed")).toBool(), true);
        QCOMPARE(result.value(QStringLiteral("changes")).toArray(), QJsonArray{QStringLiteral("params")});
        QCOMPARE(FSim->State().Basic.WaitTime, 55);
        // The clock goes with the advanced parameters alone, which did not differ.
        QVERIFY(!SentCodes().contains(AdvParamsWrite));
        QVERIFY(!SentCodes().contains(CardsClear));
        // The cards were read to compare them; unchanged, they are not read back.
        QCOMPARE(SentCodes().count(CardsRead), 1);

        // Cleared so the second apply is judged alone.
        FSim->ClearObservations();
        result = RunJson(apply, ExitDone);
        QCOMPARE(result.value(QStringLiteral("changed")).toBool(), false);
        QVERIFY(result.value(QStringLiteral("changes")).toArray().isEmpty());
        QVERIFY(!AnyWriteSent());
        // The text form says the station was unchanged.
        QCOMPARE(Run(apply), int(ExitDone));
        QVERIFY2(FOut.contains(Text(u"CTL_ApplyUnchanged")), qPrintable(FOut));

        // --set-clock writes the advanced parameters, which carry the clock.
        FSim->ClearObservations();
        result = RunJson(apply + QStringList{QStringLiteral("--set-clock")}, ExitDone);
        // --set-clock sends the advanced parameters even though they match, and reports the clock
        // as a change.
        QCOMPARE(result.value(QStringLiteral("changes")).toArray(),
                 (QJsonArray{QStringLiteral("advanced"), QStringLiteral("clock")}));
        QCOMPARE(SentCodes().count(AdvParamsWrite), 1);
    }

    void applyCheckWritesNothing()
    {
        const QString path = ChangedProject([](TDevice_VQL27X &device) { device.TalkTime = 61; });
        // --check compares without writing and exits with differences when there are any.
        QJsonObject result = RunJson({QStringLiteral("apply"), path, QStringLiteral("--check")}, ExitDifferences);
        QCOMPARE(result.value(QStringLiteral("differences")).toArray().size(), 1);
        // The default true makes a missing "changed" member fail the check.
        QCOMPARE(result.value(QStringLiteral("changed")).toBool(true), false);
        QVERIFY(!AnyWriteSent());
        const QString same = StationProject();
        // A file read from the station itself gives no differences, so --check exits done.
        QCOMPARE(Run({QStringLiteral("apply"), same, QStringLiteral("--check")}), int(ExitDone));
        QVERIFY(!AnyWriteSent());
    }

    // A few cards apart: deleted and added one by one. Most cards apart: cleared and rewritten.
    void applyWritesCardsByTheirDifference_data()
    {
        QTest::addColumn<int>("fileCards");   // cards 10000001 up
        QTest::addColumn<int>("firstCard");   // of the file
        QTest::addColumn<bool>("replaced");
        // File cards 10000002 to 10000005: 10000001 is gone and 10000005 is new, so one delete and
        // one add.
        QTest::newRow("one card more, one less") << 4 << 1 << false;
        // Same four numbers, but 10000002 moves from user code 02 to 07: one delete and one add of
        // that card.
        QTest::newRow("a room changed") << 4 << 0 << false;
        // 10000101 to 10000140 share no card with the station, so it is cleared and rewritten.
        QTest::newRow("forty new cards") << 40 << 100 << true;
    }

    void applyWritesCardsByTheirDifference()
    {
        QFETCH(int, fileCards);
        QFETCH(int, firstCard);
        QFETCH(bool, replaced);
        // The station holds 10000001 to 10000004 for the rooms 01 to 04.
        TCardList list;
        for (int i = firstCard; i < firstCard + fileCards; ++i) {
            const QString cardNo = QString::number(10000001 + i);
            // User codes run from the index: i % 32 + 1 in two digits, so i = 3 gives "04"; only
            // the "a room changed" row gives card i = 1 the code 07.
            const QString userCode = i == 1 && firstCard == 0 ? QStringLiteral("07") : QStringLiteral("%1").arg(i % 32 + 1, 2, 10, QLatin1Char('0'));
            list.emplace_back(cardNo, TCardItem{userCode, cardNo, {}});
        }
        const QString cards = FFolder.FilePath(QStringLiteral("cards.acd"));
        TDevice_VQL27X::SaveCardList(list, {}, {}, cards);
        const QString project = StationProject();
        FSim->ClearObservations();
        const QJsonObject result =
            RunJson({QStringLiteral("apply"), project, QStringLiteral("--cards"), cards, QStringLiteral("--yes")}, ExitDone);
        // The project is the station's own, so cards are the only change.
        QCOMPARE(result.value(QStringLiteral("changes")).toArray(), QJsonArray{QStringLiteral("cards")});
        QCOMPARE(result.value(QStringLiteral("cardChanges")).toObject().value(QStringLiteral("replaced")).toBool(), replaced);
        QCOMPARE(SentCodes().contains(CardsClear), replaced);
        QCOMPARE(SentCodes().count(CardDelete), replaced ? 0 : 1);
        QCOMPARE(SentCodes().count(CardAdd), replaced ? 0 : 1);
        QCOMPARE(FSim->State().Access.Cards.Count(), fileCards);
        // After the apply, the station's cards match the file.
        QCOMPARE(Run({QStringLiteral("diff"), project, QStringLiteral("--cards"), cards}), int(ExitDone));
    }

    // A station tagged for another project or block takes nothing without --force; a station
    // without tags takes any file.
    void identityGuard_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("stationTagged");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("exitCode");
        // Three rows for each of three commands: refused, forced, and an untagged station.
        for (const char *command : {"write", "apply", "restore"}) {
            QTest::addRow("%s to another station", command) << command << true << false << int(ExitFailed);
            QTest::addRow("%s with --force", command) << command << true << true << int(ExitDone);
            QTest::addRow("%s to an empty station", command) << command << false << false << int(ExitDone);
        }
    }

    void identityGuard()
    {
        QFETCH(QString, command);
        QFETCH(bool, stationTagged);
        QFETCH(bool, force);
        QFETCH(int, exitCode);
        const QString cards = FFolder.FilePath(QStringLiteral("cards.acd"));
        QCOMPARE(Run({QStringLiteral("backup"), cards}), int(ExitDone));
        // The file is for "Building C", "Gate 2"; the monitor time gives write and apply something
        // to send.
        const QString project = ChangedProject([](TDevice_VQL27X &device) {
            device.ProjectName = QStringLiteral("Building C");
            device.DeviceName = QStringLiteral("Gate 2");
            device.MonTime = 44;
        });
        FSim->EditState([stationTagged](TDoorStationState &state) {
            // Six cards give the restore of the four-card backup something to write.
            DoorSim::AddSampleCards(state, 6);
            if (!stationTagged) {
                // Clearing both tags makes the station one that takes any file.
                state.Lists.ProjectName.clear();
                state.Lists.DeviceName.clear();
            }
        });
        // restore takes the card file and names the project file with --project, whose tags are
        // compared with the station's.
        QStringList arguments = command == u"restore"
                                    ? QStringList{command, cards, QStringLiteral("--project"), project, QStringLiteral("--yes")}
                                    : QStringList{command, project};
        if (force)
            arguments.append(QStringLiteral("--force"));
        const QJsonObject result = RunJson(arguments, exitCode);
        QCOMPARE(result.value(QStringLiteral("exit")).toInt(), exitCode);
        // Writes are sent exactly when the command succeeds, so a refusal sends none.
        QCOMPARE(AnyWriteSent(), exitCode == ExitDone);
        if (exitCode == ExitFailed)
            QVERIFY2(FErr.contains(QStringLiteral("The door station belongs to project \"Project\", block \"Door 1\"; "
                                                  "the file is for project \"Building C\", block \"Gate 2\".")),
                     qPrintable(FErr));
    }

    // Rows cover documents of success and of failure; the files they name are made in
    // everyDocumentFollowsTheSchema before each run.
    void everyDocumentFollowsTheSchema_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const auto row = [](const char *name, const QStringList &arguments) { QTest::newRow(name) << arguments; };
        row("info", {"info"});
        row("read", {"read", "{dir}/read.ddx"});
        row("write", {"write", "{dir}/station.ddx"});
        row("backup", {"backup", "{dir}/backup.acd"});
        row("restore", {"restore", "{dir}/cards.acd", "--yes"});
        row("diff", {"diff", "{dir}/station.ddx", "--cards", "{dir}/cards.acd"});
        row("apply", {"apply", "{dir}/station.ddx", "--cards", "{dir}/cards.acd", "--yes", "--set-clock"});
        row("apply --check", {"apply", "{dir}/station.ddx", "--check"});
        row("online-check", {"online-check", "1-3"});
        row("diagnose", {"diagnose", "7"});
        row("trace", {"trace", "--seconds", "1"});
        row("ports", {"ports"});
        row("a wrong command line", {"format"});
        row("a wait that is no number", {"info", "--wait", "soon"});
        row("a file that is not there", {"write", "{dir}/missing.ddx"});
        row("a confirmation not given", {"restore", "{dir}/cards.acd"});
        row("another project's station", {"write", "{dir}/other.ddx"});
    }

    void everyDocumentFollowsTheSchema()
    {
        QFETCH(QStringList, arguments);
        const QJsonObject schema =
            QJsonDocument::fromJson(ReadTestFile(QStringLiteral(VQL_SOURCE_DIR "/docs/vql27ctl.schema.json"))).object();
        QVERIFY(!schema.isEmpty());
        // station.ddx comes from the station itself and cards.acd from its backup, so the rows
        // that name them find them.
        const QString project = StationProject();
        QCOMPARE(Run({QStringLiteral("backup"), QStringLiteral("{dir}/cards.acd")}), int(ExitDone));
        TDevice_VQL27X other;
        other.LoadFromFile(project);
        other.ProjectName = QStringLiteral("Other");
        // other.ddx differs only in its project name, so writing it is refused by the identity
        // check.
        other.SaveToFile(FFolder.FilePath(QStringLiteral("other.ddx")));
        const int exitCode = Run(arguments + QStringList{QStringLiteral("--json")});
        const QJsonDocument document = QJsonDocument::fromJson(FOut.toUtf8());
        QVERIFY2(document.isObject(), qPrintable(FOut + FErr));
        const QString fault = SchemaFault(document.object(), schema, QStringLiteral("document"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u'\n' + FOut));
        // The document's "exit" must equal the process exit code.
        QCOMPARE(document.object().value(QStringLiteral("exit")).toInt(), exitCode);
        QCOMPARE(document.object().value(QStringLiteral("version")).toString(), QStringLiteral(VQL_VERSION));
        // "error" is present exactly when the exit code is neither done nor differences.
        QCOMPARE(document.object().contains(QStringLiteral("error")), exitCode != ExitDone && exitCode != ExitDifferences);
    }

    // Every document of a station that is not there names its error the same way.
    void noStationIsAnErrorObject()
    {
        FLink->SetPlugged(false);
        // The document names the error by the key and message that the OpenStation lambda in Run
        // set.
        const QJsonObject result = RunJson({QStringLiteral("info")}, ExitNoStation);
        QCOMPARE(result.value(QStringLiteral("error")).toObject().value(QStringLiteral("key")).toString(),
                 QStringLiteral("CTL_NoStation"));
        QCOMPARE(result.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString(),
                 QStringLiteral("nothing answered"));
    }

    void portArgument_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("port"); // the port as the bus reads it; empty: none
        // An empty argument takes the settings' port, passed to ChoosePort as 4.
        QTest::newRow("the settings' port") << "" << "COM4";
        QTest::newRow("a number") << "3" << "COM3";
        QTest::newRow("a COM name") << "COM12" << "COM12";
        QTest::newRow("a lower-case COM name") << "com2" << "COM2";
        QTest::newRow("a device path") << "/dev/null" << "/dev/null";
        QTest::newRow("a device path that is not there") << "/dev/no-such-adapter" << "";
        QTest::newRow("number zero") << "0" << "";
        QTest::newRow("a word") << "usb" << "";
        QTest::newRow("a relative path") << "dev/ttyUSB0" << "";
        QTest::newRow("a raw network server") << "tcp://host:4001" << "tcp://host:4001";
        QTest::newRow("an RFC 2217 server") << "rfc2217://10.0.0.7:2000" << "rfc2217://10.0.0.7:2000";
        QTest::newRow("a network server without a port") << "tcp://host" << "";
        QTest::newRow("an unknown scheme") << "ftp://host:21" << "";
    }

    void portArgument()
    {
        QFETCH(QString, argument);
        QFETCH(QString, port);
        const QString ports = FFolder.FilePath(QStringLiteral("ports"));
        QString error;
        // On refusal the error must quote the argument; on success the port, the name shown and
        // the folder passed in must all match.
        const std::optional<TPortChoice> choice = ChoosePort(argument, 4, ports, error);
        QCOMPARE(choice.has_value(), !port.isEmpty());
        if (!choice) {
            QVERIFY(error.contains(argument));
            return;
        }
        QCOMPARE(BusPortText(choice->Port), port);
        QCOMPARE(choice->Shown, port);
        QCOMPARE(choice->Folder, ports);
    }

    // The whole way: a device path, the bus thread on a pseudo-terminal, apply and its
    // verification.
    void applyOverTheBusThread()
    {
        // A simulator of its own on a pseudo-terminal, apart from FSim and FLink, so commands
        // cross the real bus thread.
        TDoorStationSim sim;
        sim.EditState([](TDoorStationState &state) {
            DoorSim::AddSampleNames(state, 2);
            // A station without tags takes a file of any project.
            state.Lists.ProjectName.clear();
            state.Lists.DeviceName.clear();
        });
        QVERIFY2(sim.Start(), qPrintable(sim.ErrorString()));
        TDevice_VQL27X device;
        device.Init();
        device.MonTime = 41;
        device.ProjectName = QStringLiteral("Pty");
        device.DeviceName = QStringLiteral("Door 9");
        device.Unlockcode1 = "1111";
        device.Unlockcode2 = "2222";
        // One room-table row, so the station's two rows become one.
        device.NameList = {{QStringLiteral("Flat A"), 5, {}, 0, 0, QStringLiteral("501")}};
        const QString path = FFolder.FilePath(QStringLiteral("pty.ddx"));
        device.SaveToFile(path);

        std::unique_ptr<TCtlBus> bus;
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        TCtlEnvironment env{outStream, errStream};
        // The port is the pseudo-terminal's path from --port; the wait in seconds is passed on in
        // milliseconds.
        env.OpenStation = [&](const QString &port, int waitSeconds, TCtlError &why) {
            return OpenStationOnBus(bus, port, 1, FFolder.Path(), waitSeconds * 1000, why);
        };
        QCOMPARE(RunCtl({QStringLiteral("--port"), sim.SlavePath(), QStringLiteral("apply"), path}, env), int(ExitDone));
        QVERIFY2(out.contains(QStringLiteral("the door station holds what the files say")), qPrintable(out + err));
        // The bus goes before the simulator's state is checked and the simulator stopped.
        bus.reset();
        QCOMPARE(sim.State().Basic.MonTime, 41);
        // The station's two rows were replaced by the file's single row.
        QCOMPARE(sim.State().Lists.NameList.size(), size_t(1));
        sim.Stop();
    }
};

QTEST_GUILESS_MAIN(TestVql27Ctl)
#include "tst_vql27ctl.moc"
