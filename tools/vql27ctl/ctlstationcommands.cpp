// The commands about the station's configuration and cards: info, read, write, backup,
// restore, diff and apply. Each is the window's operation, run on the station the tool
// linked.

#include "ctlcommands.h"

#include "device/devicedata.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/cardconverge.h"
#include "workbench/operations/cardchecks.h"
#include "workbench/operations/deviceinfo.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/projectdownload.h"
#include "workbench/operations/readall.h"
#include "workbench/operations/stationcompare.h"
#include "workbench/operations/stationidentity.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>

namespace {

// isFile is false both for a missing path and for a directory. Either gives exit 3 with the
// CTL_FileMissing key.
void RequireFile(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw ECtlFailure{FillPlaceholders(Text(u"CTL_FileMissing"), {fileName}), ExitFailed,
                          QStringLiteral("CTL_FileMissing")};
}

// Existence is checked first, so a missing file gets the tool's own message before LoadFromFile is
// tried.
TDevice_VQL27X LoadProject(const QString &fileName)
{
    RequireFile(fileName);
    TDevice_VQL27X device;
    device.LoadFromFile(fileName);
    return device;
}

// A card list together with the two master cards read from the same file.
struct TFileCards
{
    TCardList Cards;
    QString MasterAdd;
    QString MasterDelete;
};

// A card file the device can take whole, or the failure of its first problem.
TFileCards LoadCards(const QString &fileName)
{
    RequireFile(fileName);
    TFileCards file;
    // The two master cards come back through the out parameters.
    file.Cards = TDevice_VQL27X::LoadCardList(fileName, file.MasterAdd, file.MasterDelete);
    // Only the first problem is reported. Its text and key become the failure, with exit 3.
    if (const std::optional<TCardListProblem> problem =
            CheckCardsForDevice(file.Cards, file.MasterAdd, file.MasterDelete))
        throw ECtlFailure{problem->Text(), ExitFailed, problem->Key};
    return file;
}

// The card file --cards names, if any.
std::optional<TFileCards> CardsOption(const TCtlCommandLine &line)
{
    // The decision rests on Given and not on the value, so "--cards" with an empty value still
    // tries the load and fails as a missing file.
    if (!line.Given.contains(QStringLiteral("--cards")))
        return std::nullopt;
    return LoadCards(line.Cards);
}

// The parts --only names; every part without it.
TProjectParts PartsOf(const TCtlCommandLine &line)
{
    if (!line.Given.contains(QStringLiteral("--only")))
        return AllProjectParts;
    TProjectParts parts;
    // The text is split on commas, empty pieces are skipped and each word is trimmed. "params,
    // tags" and "params,,tags" both give Params and Tags.
    for (const QString &word : line.Only.split(u',', Qt::SkipEmptyParts)) {
        const std::optional<TProjectPart> part = ProjectPartNamed(word.trimmed());
        // An unknown word is a usage error with exit 1, quoting the word untrimmed.
        if (!part)
            throw ECtlFailure{QStringLiteral("--only takes params, advanced, tags and roomtable, not ") + word,
                              ExitUsage, QStringLiteral("usage")};
        parts |= *part;
    }
    // "--only ," skips every piece and ends with no part, which is refused as well.
    if (!parts)
        throw ECtlFailure{QStringLiteral("--only names no part"), ExitUsage, QStringLiteral("usage")};
    return parts;
}

// The question before every card of the station is replaced, as the window asks it, and
// what happens to the master cards.
bool ConfirmReplaceCards(TCtlRun &run, const TFileCards &file)
{
    // The station's access info gives the count of cards about to be cleared. A station without
    // access control refuses before anything is asked.
    CheckDeviceLinked(*run.Link);
    const std::unique_ptr<TDeviceCmd_C0_R> info = ReadAccessInfo(*run.Link);
    if (!info->HaveAccess)
        throw EOperationFailure(QStringLiteral("APP_NotSupportAccess"));
    QString question = FormatText(Text(u"APP_DeviceCardsToClear"), info->CardCount);
    // One more sentence is added when the file sets either master card.
    if (IsMasterCardSet(file.MasterAdd) || IsMasterCardSet(file.MasterDelete))
        question += u' ' + Text(u"APP_FileMasterCardsSet");
    // The question closes with the file's card count, so it names both what is cleared and what is
    // written.
    return run.Confirmed(question + u' ' + FormatText(Text(u"APP_ConfirmDownloadCards"), int(file.Cards.size())));
}

// What the station held is saved before a clearing command unless --no-safety-copy.
TSafetyCopy SafetyCopyOf(const TCtlRun &run)
{
    return run.Line.NoSafetyCopy ? TSafetyCopy::Skip : TSafetyCopy::Make;
}

// A declined question exits 1 with "nothing changed", apart from exit 3 for a failed operation.
void RefuseUnconfirmed(bool confirmed)
{
    if (!confirmed)
        throw ECtlFailure{Text(u"CTL_NothingChanged"), ExitUsage, QStringLiteral("CTL_NothingChanged")};
}

// A station tagged for another project or block is refused before anything is written,
// unless --force says the file is meant for it.
void GuardIdentity(TCtlRun &run, const QString &fileProject, const QString &fileBlock)
{
    // Under --force no identity exchange happens at all.
    if (!run.Line.Force)
        CheckStationIdentity(*run.Link, fileProject, fileBlock, run.Progress());
}

// Both comparisons a diff or a verification makes; the cards only with a card file.
TDifferences CompareWithFiles(TCtlRun &run, const TDevice_VQL27X &project, const std::optional<TFileCards> &cards)
{
    // The project is always compared over every part, whatever --only said; card differences are
    // appended after the project's.
    TDifferences differences = CompareStationWithProject(*run.Link, project, AllProjectParts, run.Progress());
    if (cards) {
        const TDifferences cardDifferences =
            CompareStationWithCards(*run.Link, cards->Cards, cards->MasterAdd, cards->MasterDelete, run.Progress());
        differences.insert(differences.end(), cardDifferences.begin(), cardDifferences.end());
    }
    return differences;
}

// A reading in volts: a number, or null without one.
QJsonValue Voltage(long double volts)
{
    // Zero or less means no reading and gives null. Otherwise the value is rounded to two
    // decimals: 12.346 becomes 1234.6, which rounds to 1235, giving 12.35.
    return volts > 0 ? QJsonValue(std::round(double(volts) * 100) / 100) : QJsonValue();
}

QString VoltageText(long double volts)
{
    // The printed form has the same two decimals, and is empty when there is no reading.
    return volts > 0 ? QString::number(double(volts), 'f', 2) : QString();
}

} // namespace

int RunInfo(TCtlRun &run)
{
    TDevice_VQL27X device;
    // Device info and access info are read into one object, so the table below draws on both.
    ReadDeviceInfo(*run.Link, device);
    UpdateAccessInfo(*run.Link, device);
    const QString yes = Text(u"CTL_Yes");
    const QString no = Text(u"CTL_No");
    const auto caption = CaptionWithoutColon;
    // Key, caption, JSON value and printed text sit together, so the document and the printed
    // lines list the same fields in the same order.
    const struct
    {
        const char *Key;
        QString Caption;
        QJsonValue Value;
        QString Shown;
    } fields[] = {
        {"model", caption(u"Label_PModel"), device.Model, device.Model},
        {"hardwareVersion", caption(u"Label_PHardVersion"), device.HDVersion, device.HDVersion},
        {"softwareVersion", caption(u"Label_PSoftVersion"), device.SoftVersion, device.SoftVersion},
        {"standbyVoltage", Text(u"Field_Query_DebugStandbyVoltage"), Voltage(device.StandbyVoltage),
         VoltageText(device.StandbyVoltage)},
        {"workVoltage", Text(u"Field_Query_DebugWorkVoltage"), Voltage(device.WorkVoltage),
         VoltageText(device.WorkVoltage)},
        {"access", caption(u"Label_PAccessControl"), device.HaveAccess, device.HaveAccess ? yes : no},
        {"cardCount", caption(u"Label_PAccessCardNumber"), device.CardCount, QString::number(device.CardCount)},
        {"masterCardAdd", caption(u"Label_MasterCard_Add"), IsMasterCardSet(device.MCard_Add),
         IsMasterCardSet(device.MCard_Add) ? Text(u"CTL_Set") : Text(u"CTL_NotSet")},
        {"masterCardDelete", caption(u"Label_MasterCard_Delete"), IsMasterCardSet(device.MCard_Del),
         IsMasterCardSet(device.MCard_Del) ? Text(u"CTL_Set") : Text(u"CTL_NotSet")},
    };
    for (const auto &field : fields) {
        run.Document.insert(QLatin1String(field.Key), field.Value);
        run.Say(field.Caption + QStringLiteral(": ") + field.Shown);
    }
    return ExitDone;
}

int RunRead(TCtlRun &run)
{
    const QString fileName = run.Line.Arguments.at(0);
    TDevice_VQL27X device;
    TUploadResult read;
    // The file is written only after a complete read; when ReadAll fails, an existing file is left
    // untouched.
    if (!ReadAll(*run.Link, device, run.Progress(), read))
        throw EOperationFailure(QStringLiteral("APP_DeviceOnlineError"));
    device.SaveToFile(fileName);
    run.Document.insert(QStringLiteral("file"), fileName);
    run.Say(FillPlaceholders(Text(u"CTL_FileWritten"), {fileName}));
    return ExitDone;
}

int RunWrite(TCtlRun &run)
{
    // --only is parsed before the file is loaded, so a bad part name is a usage error before any
    // file or station work.
    const TProjectParts parts = PartsOf(run.Line);
    TDevice_VQL27X device = LoadProject(run.Line.Arguments.at(0));
    // The project is checked against the station's parameter version before the identity check and
    // before any write.
    if (std::optional<EOperationFailure> refusal = ProjectDownloadRefusal(device, parts, run.Link->ParamVer()))
        throw *refusal;
    GuardIdentity(run, device.ProjectName, device.DeviceName);
    DownloadProject(*run.Link, device, parts, run.Progress(), SafetyCopyOf(run));
    run.Say(Text(u"APP_DownloadSucc"));
    return ExitDone;
}

int RunBackup(TCtlRun &run)
{
    const QString fileName = run.Line.Arguments.at(0);
    CheckDeviceLinked(*run.Link);
    // No value means the station has no access control.
    const std::optional<TDeviceCards> cards = ReadDeviceCards(*run.Link, run.Progress());
    if (!cards)
        throw EOperationFailure(QStringLiteral("APP_NotSupportAccess"));
    // The file holds the cards and both master cards as the station reported them.
    TDevice_VQL27X::SaveCardList(cards->Cards, cards->MCard_Add, cards->MCard_Del, fileName);
    run.Document.insert(QStringLiteral("file"), fileName);
    run.Document.insert(QStringLiteral("cards"), int(cards->Cards.size()));
    run.Say(Text(u"APP_BackupComplete"));
    return ExitDone;
}

int RunRestore(TCtlRun &run)
{
    // The card file is loaded and checked before the first exchange with the station.
    const TFileCards file = LoadCards(run.Line.Arguments.at(0));
    // --project serves only the identity guard; the project itself is not written.
    if (run.Line.Given.contains(QStringLiteral("--project"))) {
        const TDevice_VQL27X project = LoadProject(run.Line.Project);
        CheckDeviceLinked(*run.Link);
        GuardIdentity(run, project.ProjectName, project.DeviceName);
    }
    // The question comes after the identity check. A declined question exits 1 with nothing
    // written.
    RefuseUnconfirmed(ConfirmReplaceCards(run, file));
    RestoreDeviceCards(*run.Link, file.Cards, run.Progress(), SafetyCopyOf(run), file.MasterAdd, file.MasterDelete);
    run.Document.insert(QStringLiteral("cards"), int(file.Cards.size()));
    run.Say(Text(u"APP_RestoreSucc"));
    return ExitDone;
}

int RunDiff(TCtlRun &run)
{
    const TDevice_VQL27X project = LoadProject(run.Line.Arguments.at(0));
    const std::optional<TFileCards> cards = CardsOption(run.Line);
    const TDifferences differences = CompareWithFiles(run, project, cards);
    run.Report(differences);
    // Differences are reported first, then exit 4. Without differences the result is exit 0 with a
    // message.
    if (!differences.empty())
        return ExitDifferences;
    run.Say(Text(u"APP_CompareNoDifferences"));
    return ExitDone;
}

// apply compares first and writes only what differs: the parts of the project that
// differ, the cards by their difference (or cleared and rewritten when that is shorter),
// the master cards when they differ; the clock only with --set-clock or with the advanced
// parameters, whose command carries it. Then what was written is read back and compared.
int RunApply(TCtlRun &run)
{
    TDevice_VQL27X project = LoadProject(run.Line.Arguments.at(0));
    const std::optional<TFileCards> cards = CardsOption(run.Line);
    // Everything that can be refused is refused before the first write.
    if (!run.Link->DeviceLinked())
        throw EOperationFailure(QStringLiteral("APP_DeviceOnlineError"));
    // Read once and used both for the refusal and for every comparison below.
    const char paramVer = run.Link->ParamVer();
    if (std::optional<EOperationFailure> refusal = ProjectDownloadRefusal(project, AllProjectParts, paramVer))
        throw *refusal;

    TDevice_VQL27X station;
    TUploadResult read;
    // The whole station is read once, and everything below compares in memory against this copy.
    if (!ReadAll(*run.Link, station, run.Progress(), read))
        throw EOperationFailure(QStringLiteral("APP_DeviceOnlineError"));
    // Identity is checked on the values just read, without another exchange.
    if (!run.Line.Force)
        if (std::optional<EOperationFailure> refusal = StationIdentityRefusal(station.ProjectName, station.DeviceName,
                                                                              project.ProjectName, project.DeviceName))
            throw *refusal;
    // The full comparison feeds the report. The per-part comparisons decide what to write; for
    // example, if only the tags differ, parts holds only Tags.
    TDifferences differences = CompareProjects(project, station, AllProjectParts, paramVer);
    TProjectParts parts;
    for (const TProjectPart part : {TProjectPart::Params, TProjectPart::AdvParams, TProjectPart::Tags,
                                    TProjectPart::RoomTable})
        if (!CompareProjects(project, station, part, paramVer).empty())
            parts |= part;
    TCardChanges cardChanges;
    int stationCardCount = 0;
    bool mastersDiffer = false;
    if (cards) {
        CheckDeviceLinked(*run.Link);
        const std::optional<TDeviceCards> stationCards = ReadDeviceCards(*run.Link, run.Progress());
        if (!stationCards)
            throw EOperationFailure(QStringLiteral("APP_NotSupportAccess"));
        const TDifferences cardDifferences =
            CompareCardLists(cards->Cards, cards->MasterAdd, cards->MasterDelete, *stationCards);
        differences.insert(differences.end(), cardDifferences.begin(), cardDifferences.end());
        // The plan either lists cards to delete and to add, or sets Replace to clear and rewrite
        // all.
        cardChanges = PlanCardChanges(cards->Cards, stationCards->Cards);
        stationCardCount = int(stationCards->Cards.size());
        // A master card the file does not set stays as the station has it.
        mastersDiffer = (IsMasterCardSet(cards->MasterAdd) && cards->MasterAdd != stationCards->MCard_Add)
                        || (IsMasterCardSet(cards->MasterDelete) && cards->MasterDelete != stationCards->MCard_Del);
    }
    // --check reports and sets changed to false without asking or writing anything.
    if (run.Line.Check) {
        run.Report(differences);
        run.Document.insert(QStringLiteral("changed"), false);
        if (!differences.empty())
            return ExitDifferences;
        run.Say(Text(u"APP_CompareNoDifferences"));
        return ExitDone;
    }

    // --set-clock adds the advanced parameters even when they are equal, because their command
    // carries the clock.
    if (run.Line.SetClock)
        parts |= TProjectPart::AdvParams;
    // Only card changes are confirmed; project parts and master cards are written without a
    // question. A replace quotes the station's and the file's counts, and a delta quotes the
    // delete and add counts.
    if (!cardChanges.Empty()) {
        const QString question =
            cardChanges.Replace
                ? FormatText(Text(u"APP_DeviceCardsToClear"), stationCardCount)
                      + u' ' + FormatText(Text(u"APP_ConfirmDownloadCards"), int(cards->Cards.size()))
                : FillPlaceholders(Text(u"CTL_ConfirmCardChanges"),
                                   {QString::number(cardChanges.Delete.size()), QString::number(cardChanges.Add.size())});
        RefuseUnconfirmed(run.Confirmed(question));
    }

    QStringList changes;
    QDateTime clock;
    if (parts) {
        DownloadProject(*run.Link, project, parts, run.Progress(), SafetyCopyOf(run));
        // The names follow this fixed order whatever order the parts were found in.
        for (const auto &[part, name] : {std::pair{TProjectPart::Params, "params"}, {TProjectPart::AdvParams, "advanced"},
                                          {TProjectPart::Tags, "tags"}, {TProjectPart::RoomTable, "roomtable"}})
            if (parts.testFlag(part))
                changes.append(QLatin1String(name));
        if (parts.testFlag(TProjectPart::AdvParams)) {
            // The advanced parameters' command sets the clock to this computer's time.
            clock = QDateTime::currentDateTime();
            changes.append(QStringLiteral("clock"));
        }
    }
    if (!cardChanges.Empty()) {
        ApplyCardChanges(*run.Link, cardChanges, cards->Cards, run.Progress(), SafetyCopyOf(run));
        changes.append(QStringLiteral("cards"));
    }
    // The master cards are written after the card changes, and only when the file sets one that
    // the station holds differently.
    if (mastersDiffer) {
        SetFileMasterCards(*run.Link, cards->MasterAdd, cards->MasterDelete);
        changes.append(QStringLiteral("masterCards"));
    }

    // changed is true when at least one thing was written; changes lists them in the order they
    // were written.
    run.Document.insert(QStringLiteral("changed"), !changes.isEmpty());
    run.Document.insert(QStringLiteral("changes"), QJsonArray::fromStringList(changes));
    if (changes.isEmpty()) {
        run.Say(Text(u"CTL_ApplyUnchanged"));
        return ExitDone;
    }
    run.Say(FillPlaceholders(Text(u"CTL_ApplyWrote"), {changes.join(QStringLiteral(", "))}));
    if (clock.isValid())
        run.Say(FillPlaceholders(Text(u"CTL_ClockSet"), {clock.toString(QStringLiteral("yyyy-MM-dd HH:mm"))}));
    // In the document, a replace counts every station card as deleted and every file card as
    // added.
    if (!cardChanges.Empty()) {
        // Replaced: every card of the station cleared and every card of the file written.
        run.Document.insert(QStringLiteral("cardChanges"),
                            QJsonObject{{QStringLiteral("replaced"), cardChanges.Replace},
                                        {QStringLiteral("deleted"), cardChanges.Replace ? stationCardCount
                                                                                       : int(cardChanges.Delete.size())},
                                        {QStringLiteral("added"), cardChanges.Replace ? int(cards->Cards.size())
                                                                                     : int(cardChanges.Add.size())}});
        run.Say(cardChanges.Replace
                    ? FillPlaceholders(Text(u"CTL_ApplyCardsReplaced"), {QString::number(cards->Cards.size())})
                    : FillPlaceholders(Text(u"CTL_ApplyCardChanges"), {QString::number(cardChanges.Delete.size()),
                                                                       QString::number(cardChanges.Add.size())}));
    }
    // What was written is read back: the pages when one was written, the cards when they
    // were (reading 1000 cards again takes seconds that a changed value does not need).
    TDifferences left;
    // The read-back compares every part, not only those written, so any difference still left
    // shows.
    if (parts)
        left = CompareStationWithProject(*run.Link, project, AllProjectParts, run.Progress());
    // Cards are read back only when cards or master cards were written.
    if (cards && (!cardChanges.Empty() || mastersDiffer)) {
        const TDifferences cardsLeft =
            CompareStationWithCards(*run.Link, cards->Cards, cards->MasterAdd, cards->MasterDelete, run.Progress());
        left.insert(left.end(), cardsLeft.begin(), cardsLeft.end());
    }
    run.Report(left);
    // Anything still different after writing ends with exit 4.
    if (!left.empty())
        return ExitDifferences;
    run.Say(Text(u"CTL_ApplyVerified"));
    return ExitDone;
}
