// The commands about the station's configuration and cards: info, read, write, backup,
// restore, diff and apply. Each is the window's operation, run on the station the tool
// linked.

#include "ctlcommands.h"

#include "device/devicedata.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/cardchecks.h"
#include "workbench/operations/deviceinfo.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/projectdownload.h"
#include "workbench/operations/readall.h"
#include "workbench/operations/stationcompare.h"

#include <QFileInfo>

namespace {

const QString NoMasterCard = QStringLiteral("00000000");

void RequireFile(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw ECtlFailure{FillPlaceholders(Text(u"CTL_FileMissing"), {fileName})};
}

TDevice_VQL27X LoadProject(const QString &fileName)
{
    RequireFile(fileName);
    TDevice_VQL27X device;
    device.LoadFromFile(fileName);
    return device;
}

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
    file.Cards = TDevice_VQL27X::LoadCardList(fileName, file.MasterAdd, file.MasterDelete);
    if (const std::optional<TCardListProblem> problem = CheckCardsForDevice(file.Cards))
        throw ECtlFailure{problem->Text()};
    return file;
}

// The card file --cards names, if any.
std::optional<TFileCards> CardsOption(const TCtlCommandLine &line)
{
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
    for (const QString &word : line.Only.split(u',', Qt::SkipEmptyParts)) {
        const std::optional<TProjectPart> part = ProjectPartNamed(word.trimmed());
        if (!part)
            throw ECtlFailure{QStringLiteral("--only takes params, advanced, tags and roomtable, not ") + word, ExitUsage};
        parts |= *part;
    }
    if (!parts)
        throw ECtlFailure{QStringLiteral("--only names no part"), ExitUsage};
    return parts;
}

// The question before every card of the station is replaced, as the window asks it.
bool ConfirmReplaceCards(TCtlRun &run, int fileCount)
{
    CheckDeviceLinked(*run.Link);
    const std::unique_ptr<TDeviceCmd_C0_R> info = ReadAccessInfo(*run.Link);
    if (!info->HaveAccess)
        throw EOperationFailure(QStringLiteral("APP_NotSupportAccess"));
    return run.Confirmed(FormatText(Text(u"APP_DeviceCardsToClear"), info->CardCount) + u' '
                         + FormatText(Text(u"APP_ConfirmDownloadCards"), fileCount));
}

void RefuseUnconfirmed(bool confirmed)
{
    if (!confirmed)
        throw ECtlFailure{Text(u"CTL_NothingChanged"), ExitUsage};
}

// Both comparisons a diff or a verification makes; the cards only with a card file.
TDifferences CompareWithFiles(TCtlRun &run, const TDevice_VQL27X &project, const std::optional<TFileCards> &cards)
{
    TDifferences differences = CompareStationWithProject(*run.Link, project, AllProjectParts, run.Progress());
    if (cards) {
        const TDifferences cardDifferences =
            CompareStationWithCards(*run.Link, cards->Cards, cards->MasterAdd, cards->MasterDelete, run.Progress());
        differences.insert(differences.end(), cardDifferences.begin(), cardDifferences.end());
    }
    return differences;
}

QString Voltage(long double volts)
{
    return volts > 0 ? QString::number(double(volts), 'f', 2) : QString();
}

bool MasterCardSet(const QString &card)
{
    return !card.isEmpty() && card != NoMasterCard;
}

} // namespace

int RunInfo(TCtlRun &run)
{
    TDevice_VQL27X device;
    ReadDeviceInfo(*run.Link, device);
    UpdateAccessInfo(*run.Link, device);
    const QString yes = Text(u"CTL_Yes");
    const QString no = Text(u"CTL_No");
    const auto caption = CaptionWithoutColon;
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
         Voltage(device.StandbyVoltage)},
        {"workVoltage", Text(u"Field_Query_DebugWorkVoltage"), Voltage(device.WorkVoltage), Voltage(device.WorkVoltage)},
        {"access", caption(u"Label_PAccessControl"), device.HaveAccess, device.HaveAccess ? yes : no},
        {"cardCount", caption(u"Label_PAccessCardNumber"), device.CardCount, QString::number(device.CardCount)},
        {"masterCardAdd", caption(u"Label_MasterCard_Add"), MasterCardSet(device.MCard_Add),
         MasterCardSet(device.MCard_Add) ? Text(u"CTL_Set") : Text(u"CTL_NotSet")},
        {"masterCardDelete", caption(u"Label_MasterCard_Delete"), MasterCardSet(device.MCard_Del),
         MasterCardSet(device.MCard_Del) ? Text(u"CTL_Set") : Text(u"CTL_NotSet")},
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
    if (!ReadAll(*run.Link, device, run.Progress(), read))
        throw EOperationFailure(QStringLiteral("APP_DeviceOnlineError"));
    device.SaveToFile(fileName);
    run.Document.insert(QStringLiteral("file"), fileName);
    run.Say(FillPlaceholders(Text(u"CTL_FileWritten"), {fileName}));
    return ExitDone;
}

int RunWrite(TCtlRun &run)
{
    const TProjectParts parts = PartsOf(run.Line);
    TDevice_VQL27X device = LoadProject(run.Line.Arguments.at(0));
    DownloadProject(*run.Link, device, parts, run.Progress());
    run.Say(Text(u"APP_DownloadSucc"));
    return ExitDone;
}

int RunBackup(TCtlRun &run)
{
    const QString fileName = run.Line.Arguments.at(0);
    CheckDeviceLinked(*run.Link);
    const std::optional<TDeviceCards> cards = ReadDeviceCards(*run.Link, run.Progress());
    if (!cards)
        throw EOperationFailure(QStringLiteral("APP_NotSupportAccess"));
    TDevice_VQL27X::SaveCardList(cards->Cards, cards->MCard_Add, cards->MCard_Del, fileName);
    run.Document.insert(QStringLiteral("file"), fileName);
    run.Document.insert(QStringLiteral("cards"), int(cards->Cards.size()));
    run.Say(Text(u"APP_BackupComplete"));
    return ExitDone;
}

int RunRestore(TCtlRun &run)
{
    const TFileCards file = LoadCards(run.Line.Arguments.at(0));
    RefuseUnconfirmed(ConfirmReplaceCards(run, int(file.Cards.size())));
    RestoreDeviceCards(*run.Link, file.Cards, run.Progress());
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
    if (!differences.empty())
        return ExitDifferences;
    run.Say(Text(u"APP_CompareNoDifferences"));
    return ExitDone;
}

int RunApply(TCtlRun &run)
{
    TDevice_VQL27X project = LoadProject(run.Line.Arguments.at(0));
    const std::optional<TFileCards> cards = CardsOption(run.Line);
    // Everything that can be refused is refused before the first write.
    if (!run.Link->DeviceLinked())
        throw EOperationFailure(QStringLiteral("APP_DeviceOnlineError"));
    if (std::optional<EOperationFailure> refusal = ProjectDownloadRefusal(project, AllProjectParts, run.Link->ParamVer()))
        throw *refusal;
    if (cards)
        RefuseUnconfirmed(ConfirmReplaceCards(run, int(cards->Cards.size())));

    DownloadProject(*run.Link, project, AllProjectParts, run.Progress());
    if (cards) {
        RestoreDeviceCards(*run.Link, cards->Cards, run.Progress());
        if (!cards->MasterAdd.isEmpty() && !cards->MasterDelete.isEmpty())
            SetMasterCards(*run.Link, cards->MasterAdd, cards->MasterDelete);
    }
    const TDifferences differences = CompareWithFiles(run, project, cards);
    run.Report(differences);
    if (!differences.empty())
        return ExitDifferences;
    run.Say(Text(u"CTL_ApplyVerified"));
    return ExitDone;
}
