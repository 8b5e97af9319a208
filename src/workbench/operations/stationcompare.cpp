#include "workbench/operations/stationcompare.h"

#include "core/ansicodepage.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/readall.h"

#include <QSet>

#include <functional>

namespace {

struct TCompared
{
    const char16_t *Key;
    const char16_t *CaptionKey;
    std::function<QString(const TDevice_VQL27X &)> Value;
};

QString Number(qint32 value)
{
    return IsKnown(value) ? QString::number(value) : QString();
}

// A choice from a station's list: its index, with its name where the record knows it.
QString Choice(qint32 index, const QString &name)
{
    if (!IsKnown(index))
        return QString();
    return name.isEmpty() ? QString::number(index) : QString::number(index) + QStringLiteral(" (") + name + u')';
}

const std::vector<TCompared> &ParamValues()
{
    static const std::vector<TCompared> values = {
        {u"MonTime", u"Label_PMonitorTiming", [](const TDevice_VQL27X &d) { return Number(d.MonTime); }},
        {u"WaitTime", u"Label_PWaitTiming", [](const TDevice_VQL27X &d) { return Number(d.WaitTime); }},
        {u"TalkTime", u"Label_PTalkTiming", [](const TDevice_VQL27X &d) { return Number(d.TalkTime); }},
        {u"UnLockTime", u"Label_PUnLockTiming", [](const TDevice_VQL27X &d) { return Number(d.UnLockTime); }},
        {u"MonSpeak", u"Label_PMonSpeak", [](const TDevice_VQL27X &d) { return Number(d.MonSpeak); }},
        {u"MonUnLock", u"Label_PMonUnlock", [](const TDevice_VQL27X &d) { return Number(d.MonUnLock); }},
        {u"UnLockRelay", u"Label_PUnLockRelay", [](const TDevice_VQL27X &d) { return Number(d.UnLockRelay); }},
    };
    return values;
}

const std::vector<TCompared> &AdvParamValues()
{
    static const std::vector<TCompared> values = {
        {u"DoorplateMode", u"Label_PDoorplateMode", [](const TDevice_VQL27X &d) { return Number(d.DoorplateMode); }},
        {u"ToneVoluem", u"Label_PToneVolume", [](const TDevice_VQL27X &d) { return Number(d.ToneVolume); }},
        {u"DateMode", u"Label_PDateMode", [](const TDevice_VQL27X &d) { return Number(d.DateMode); }},
        {u"TimeMode", u"Label_PTimeMode", [](const TDevice_VQL27X &d) { return Number(d.TimeMode); }},
        {u"RZ_DCC", u"Label_PRZ_DCC", [](const TDevice_VQL27X &d) { return Number(d.RZ_DCC); }},
        {u"WorkingMode", u"Label_PWorkingMode", [](const TDevice_VQL27X &d) { return Number(d.WorkingMode); }},
        {u"Unlockcode1", u"Label_PUnlockCode1", [](const TDevice_VQL27X &d) { return AnsiToText(d.Unlockcode1); }},
        {u"Unlockcode2", u"Label_PUnlockCode2", [](const TDevice_VQL27X &d) { return AnsiToText(d.Unlockcode2); }},
        {u"InputMode", u"Label_PInputMode", [](const TDevice_VQL27X &d) { return AnsiToText(d.InputMode); }},
        {u"RoomTableMode", u"Label_PRoomTableMode", [](const TDevice_VQL27X &d) { return Number(d.RoomTableMode); }},
    };
    return values;
}

const std::vector<TCompared> &TagValues()
{
    static const std::vector<TCompared> values = {
        {u"DevProjectName", u"Label_PProjectName", [](const TDevice_VQL27X &d) { return d.ProjectName; }},
        {u"DeviceName", u"Label_PBlockName", [](const TDevice_VQL27X &d) { return d.DeviceName; }},
    };
    return values;
}

void CompareValues(const std::vector<TCompared> &values, const TDevice_VQL27X &file, const TDevice_VQL27X &station,
                   TDifferences &differences)
{
    for (const TCompared &value : values) {
        const QString inFile = value.Value(file);
        const QString onStation = value.Value(station);
        if (inFile != onStation)
            differences.push_back({QString::fromUtf16(value.Key), QString::fromUtf16(value.CaptionKey), 0, {},
                                   inFile, onStation});
    }
}

// The tone and language compare by index; their names only help the reader.
void CompareChoice(const char16_t *key, const char16_t *captionKey, qint32 fileIndex, const QString &fileName,
                   qint32 stationIndex, const QString &stationName, TDifferences &differences)
{
    if (fileIndex != stationIndex)
        differences.push_back({QString::fromUtf16(key), QString::fromUtf16(captionKey), 0, {},
                               Choice(fileIndex, fileName), Choice(stationIndex, stationName)});
}

struct TRowValue
{
    const char16_t *Key;
    const char16_t *CaptionKey;
    std::function<QString(const TNameListItem &)> Value;
};

const std::vector<TRowValue> &RowValues()
{
    static const std::vector<TRowValue> values = {
        {u"NameList.RoomAddr", u"Field_Query_NameListAddress", [](const TNameListItem &e) { return QString::number(e.RoomAddr); }},
        {u"NameList.UserCode", u"Field_Query_NameListUserCode", [](const TNameListItem &e) { return e.UserCode.trimmed(); }},
        {u"NameList.OwnerName", u"Field_Query_NameListName", [](const TNameListItem &e) { return e.OwnerName.trimmed(); }},
        {u"NameList.RouterID", u"Field_Query_NameListRouter", [](const TNameListItem &e) { return QString::number(e.RouterID); }},
        {u"NameList.GatewayID", u"Field_Query_NameListGateway", [](const TNameListItem &e) { return QString::number(e.GatewayID); }},
    };
    return values;
}

// A whole row for the side that has it: its values in column order.
QString RowText(const TNameListItem &entry)
{
    QStringList cells;
    for (const TRowValue &value : RowValues())
        cells.append(value.Value(entry));
    return cells.join(QStringLiteral(", "));
}

void CompareRoomTables(const TNameList &file, const TNameList &station, TDifferences &differences)
{
    TNameList sent;
    for (const TNameListItem &entry : file)
        if (!entry.OwnerName.isEmpty())
            sent.push_back(entry);
    const size_t rows = std::max(sent.size(), station.size());
    for (size_t i = 0; i < rows; ++i) {
        const int row = int(i) + 1;
        if (i >= sent.size() || i >= station.size()) {
            differences.push_back({QStringLiteral("NameList"), QStringLiteral("Label_PageRoomTable"), row, {},
                                   i < sent.size() ? RowText(sent[i]) : QString(),
                                   i < station.size() ? RowText(station[i]) : QString()});
            continue;
        }
        for (const TRowValue &value : RowValues()) {
            const QString inFile = value.Value(sent[i]);
            const QString onStation = value.Value(station[i]);
            if (inFile != onStation)
                differences.push_back({QString::fromUtf16(value.Key), QString::fromUtf16(value.CaptionKey), row, {},
                                       inFile, onStation});
        }
    }
}

void CompareMasterCard(const char16_t *key, const char16_t *captionKey, const QString &inFile,
                       const QString &onStation, TDifferences &differences)
{
    if (!inFile.isEmpty() && inFile != onStation)
        differences.push_back({QString::fromUtf16(key), QString::fromUtf16(captionKey), 0, {}, inFile, onStation});
}

} // namespace

TDifferences CompareProjects(const TDevice_VQL27X &file, const TDevice_VQL27X &station, TProjectParts parts,
                             char paramVer)
{
    TDifferences differences;
    if (parts.testFlag(TProjectPart::Params))
        CompareValues(ParamValues(), file, station, differences);
    if (parts.testFlag(TProjectPart::AdvParams)) {
        CompareValues(AdvParamValues(), file, station, differences);
        CompareChoice(u"ToneSelect", u"Label_PToneSelect", file.ToneSelect, file.ToneText, station.ToneSelect,
                      station.ToneText, differences);
        // Version "0" stations keep no language.
        if (paramVer > '0')
            CompareChoice(u"Language", u"Label_PLanguage", file.Language, file.LanguageText, station.Language,
                          station.LanguageText, differences);
    }
    if (parts.testFlag(TProjectPart::Tags))
        CompareValues(TagValues(), file, station, differences);
    if (parts.testFlag(TProjectPart::RoomTable))
        CompareRoomTables(file.NameList, station.NameList, differences);
    return differences;
}

TDifferences CompareCardLists(const TCardList &fileCards, const QString &fileAdd, const QString &fileDelete,
                              const TDeviceCards &station)
{
    TDifferences differences;
    QHash<QString, QString> stationCodes;
    for (const auto &[cardNo, card] : station.Cards)
        stationCodes.insert(cardNo, card.UserCode);
    QSet<QString> inFile;
    const QString key = QStringLiteral("Card");
    const QString captionKey = QStringLiteral("Field_CardNo");
    for (const auto &[cardNo, card] : fileCards) {
        inFile.insert(cardNo);
        const auto found = stationCodes.constFind(cardNo);
        const QString onStation = found == stationCodes.constEnd() ? QString() : *found;
        if (found == stationCodes.constEnd() || onStation != card.UserCode)
            differences.push_back({key, captionKey, 0, cardNo, card.UserCode, onStation});
    }
    for (const auto &[cardNo, card] : station.Cards)
        if (!inFile.contains(cardNo))
            differences.push_back({key, captionKey, 0, cardNo, QString(), card.UserCode});
    CompareMasterCard(u"MasterCardAdd", u"Label_MCardAdd", fileAdd, station.MCard_Add, differences);
    CompareMasterCard(u"MasterCardDelete", u"Label_MCardDelete", fileDelete, station.MCard_Del, differences);
    return differences;
}

TDifferences CompareStationWithProject(TDeviceLink &link, const TDevice_VQL27X &file, TProjectParts parts,
                                       TOperationProgress &progress)
{
    TDevice_VQL27X station;
    TUploadResult read;
    if (!ReadAll(link, station, progress, read))
        throw EOperationFailure(QStringLiteral("APP_DeviceOnlineError"));
    return CompareProjects(file, station, parts, link.ParamVer());
}

TDifferences CompareStationWithCards(TDeviceLink &link, const TCardList &fileCards, const QString &fileAdd,
                                     const QString &fileDelete, TOperationProgress &progress)
{
    CheckDeviceLinked(link);
    const std::optional<TDeviceCards> station = ReadDeviceCards(link, progress);
    if (!station)
        throw EOperationFailure(QStringLiteral("APP_NotSupportAccess"));
    return CompareCardLists(fileCards, fileAdd, fileDelete, *station);
}

QString CaptionWithoutColon(QStringView key)
{
    QString caption = Text(key);
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

QString DifferenceCaption(const TDifference &difference)
{
    const QString caption = CaptionWithoutColon(difference.CaptionKey);
    if (difference.Row > 0) {
        const QString row = FillPlaceholders(Text(u"APP_CompareRoomTableRow"), {QString::number(difference.Row)});
        return difference.Key == u"NameList" ? row : row + QStringLiteral(": ") + caption;
    }
    if (!difference.Item.isEmpty())
        return caption + u' ' + difference.Item;
    return caption;
}
