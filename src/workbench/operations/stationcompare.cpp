/*
 * Compares a project record (file) with what a door station holds and lists each mismatch as a
 * TDifference. TCompared and TRowValue pair a value's key and caption key with a function that
 * renders the field as text, so every value compares by string equality. These tables are built
 * once, from StationValues and RoomTableValues, into function-local statics. CompareProjects runs
 * the groups chosen in parts. CompareStationWithProject first reads the station into a fresh
 * record with ReadAll, and CompareStationWithCards does the same for cards. DifferenceCaption
 * turns a difference into the label shown for it.
 */
#include "workbench/operations/stationcompare.h"

#include "core/ansicodepage.h"
#include "device/stationvalues.h"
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
    // An unknown value renders empty, so two unknowns match while an unknown against 0 differs.
    return IsKnown(value) ? QString::number(value) : QString();
}

// A choice from a station's list: its index, with its name where the record knows it.
QString Choice(qint32 index, const QString &name)
{
    if (!IsKnown(index))
        return QString();
    // For example, index 2 named "Chime" gives "2 (Chime)", and index 2 without a name gives "2".
    return name.isEmpty() ? QString::number(index) : QString::number(index) + QStringLiteral(" (") + name + u')';
}

// The numbers of group in the order of the value table (the choices from a station's
// list aside: they compare by CompareChoice).
std::vector<TCompared> NumberValues(TValueGroup group)
{
    std::vector<TCompared> values;
    for (const TStationValue &value : StationValues())
        if (value.Group == group && !value.StationList)
            values.push_back({value.Key, value.CaptionKey,
                              [field = value.Field](const TDevice_VQL27X &d) { return Number(d.*field); }});
    return values;
}

const std::vector<TCompared> &ParamValues()
{
    // Built on the first call and reused for every later comparison.
    static const std::vector<TCompared> values = NumberValues(TValueGroup::Params);
    return values;
}

const std::vector<TCompared> &AdvParamValues()
{
    static const std::vector<TCompared> values = [] {
        std::vector<TCompared> numbers = NumberValues(TValueGroup::AdvParams);
        // The unlock codes and the input mode are byte texts, so AnsiToText converts them before
        // the comparison.
        numbers.push_back({u"Unlockcode1", u"Label_PUnlockCode1", [](const TDevice_VQL27X &d) { return AnsiToText(d.Unlockcode1); }});
        numbers.push_back({u"Unlockcode2", u"Label_PUnlockCode2", [](const TDevice_VQL27X &d) { return AnsiToText(d.Unlockcode2); }});
        numbers.push_back({u"InputMode", u"Label_PInputMode", [](const TDevice_VQL27X &d) { return AnsiToText(d.InputMode); }});
        return numbers;
    }();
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
        // A match is never recorded. Each mismatch gets row 0 and no item, which DifferenceCaption
        // reads as a plain value.
        if (inFile != onStation)
            differences.push_back({QString::fromUtf16(value.Key), QString::fromUtf16(value.CaptionKey), 0, {},
                                   inFile, onStation});
    }
}

// The tone and language compare by index; their names only help the reader.
void CompareChoices(const TDevice_VQL27X &file, const TDevice_VQL27X &station, char paramVer,
                    TDifferences &differences)
{
    for (const TStationValue &value : StationValues()) {
        // Skips values that are not list choices and those not sent for the station's paramVer.
        if (!value.StationList || !value.SentTo(paramVer))
            continue;
        const qint32 fileIndex = file.*value.Field;
        const qint32 stationIndex = station.*value.Field;
        // Only the indexes decide. Differing names under the same index are no difference, and the
        // names appear only in the shown texts.
        if (fileIndex != stationIndex)
            differences.push_back({QString::fromUtf16(value.Key), QString::fromUtf16(value.CaptionKey), 0, {},
                                   Choice(fileIndex, file.*value.ItemName),
                                   Choice(stationIndex, station.*value.ItemName)});
    }
}

struct TRowValue
{
    const char16_t *Key;
    const char16_t *CaptionKey;
    std::function<QString(const TNameListItem &)> Value;
};

// The fields a download sends, in the grid's order; texts without the station's padding.
const std::vector<TRowValue> &RowValues()
{
    static const std::vector<TRowValue> values = [] {
        std::vector<TRowValue> rows;
        for (const TRoomTableValue &value : RoomTableValues()) {
            if (!value.Sent)
                continue;
            // A Number member makes the cell numeric; otherwise the Text member is trimmed, so
            // "Block A " matches "Block A".
            if (value.Number)
                rows.push_back({value.Key, value.CaptionKey,
                                [field = value.Number](const TNameListItem &e) { return QString::number(e.*field); }});
            else
                rows.push_back({value.Key, value.CaptionKey,
                                [field = value.Text](const TNameListItem &e) { return (e.*field).trimmed(); }});
        }
        return rows;
    }();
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
    // Only named entries are kept, matching the download that skips unnamed entries and numbers
    // the rest without gaps. The i-th entry kept then lines up with the station's i-th entry.
    TNameList sent;
    for (const TNameListItem &entry : file)
        if (!entry.OwnerName.isEmpty())
            sent.push_back(entry);
    const size_t rows = std::max(sent.size(), station.size());
    for (size_t i = 0; i < rows; ++i) {
        // Rows count from 1; a Row of 0 marks a difference that is not a room-table row.
        const int row = int(i) + 1;
        // When only one side has the row, it is reported whole under "NameList". For example, 3
        // named entries against 5 on the station report rows 4 and 5 with an empty file side.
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
    // An empty master card in the file is not compared, so a station's master card that the file
    // leaves unset is no difference.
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
        // Version "0" stations keep no language.
        CompareChoices(file, station, paramVer, differences);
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
    // Station user codes are looked up by card number.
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
        // A card missing on the station shows an empty station side; a card present with another
        // user code shows both codes.
        if (found == stationCodes.constEnd() || onStation != card.UserCode)
            differences.push_back({key, captionKey, 0, cardNo, card.UserCode, onStation});
    }
    // A second pass reports the cards only the station holds, with an empty file side.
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
    // ReadAll returns false only when no station is linked; its read failures and cancels pass
    // through.
    if (!ReadAll(link, station, progress, read))
        throw EOperationFailure(QStringLiteral("APP_DeviceOnlineError"));
    return CompareProjects(file, station, parts, link.ParamVer());
}

TDifferences CompareStationWithCards(TDeviceLink &link, const TCardList &fileCards, const QString &fileAdd,
                                     const QString &fileDelete, TOperationProgress &progress)
{
    CheckDeviceLinked(link);
    const std::optional<TDeviceCards> station = ReadDeviceCards(link, progress);
    // No card data from the station is reported as "APP_NotSupportAccess".
    if (!station)
        throw EOperationFailure(QStringLiteral("APP_NotSupportAccess"));
    return CompareCardLists(fileCards, fileAdd, fileDelete, *station);
}

QString CaptionWithoutColon(QStringView key)
{
    // For example, a caption "Talk time:" becomes "Talk time".
    QString caption = Text(key);
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

QString DifferenceCaption(const TDifference &difference)
{
    const QString caption = CaptionWithoutColon(difference.CaptionKey);
    // A whole-row difference (key "NameList") shows just the row text; a field difference adds ":
    // " and its caption.
    if (difference.Row > 0) {
        const QString row = FillPlaceholders(Text(u"APP_CompareRoomTableRow"), {QString::number(difference.Row)});
        return difference.Key == u"NameList" ? row : row + QStringLiteral(": ") + caption;
    }
    // A card difference carries the card number as Item, shown after the caption.
    if (!difference.Item.isEmpty())
        return caption + u' ' + difference.Item;
    return caption;
}
