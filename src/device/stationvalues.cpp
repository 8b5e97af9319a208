#include "device/stationvalues.h"

#include "core/ansicodepage.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

#include <limits>

namespace {

constexpr quint8 ParamsCommand = 0x30;
constexpr quint8 AdvParamsCommand = 0x40;
// The highest number an offset byte carries: 0x30 + value stays a byte.
constexpr qint32 OffsetByteMax = 0xFF - 0x30;

using D = TDevice_VQL27X;

TStationValue Number(const char16_t *key, const char16_t *attribute, qint32 D::*field, TValueGroup group,
                     TWireEncoding encoding, int wireBytes, qint32 min, qint32 max, const char16_t *captionKey,
                     const char16_t *unitKey = nullptr)
{
    const quint8 command = group == TValueGroup::Params ? ParamsCommand : AdvParamsCommand;
    return {key, attribute, field, group, command, encoding, wireBytes, min, max, {}, false, nullptr, unitKey, captionKey};
}

TStationValue Choice(const char16_t *key, const char16_t *attribute, qint32 D::*field, TValueGroup group,
                     std::vector<const char16_t *> itemKeys, const char16_t *captionKey)
{
    const quint8 command = group == TValueGroup::Params ? ParamsCommand : AdvParamsCommand;
    const qint32 last = qint32(itemKeys.size()) - 1;
    return {key, attribute, field, group, command, TWireEncoding::OffsetByte, 1, 0, last, std::move(itemKeys), false,
            nullptr, nullptr, captionKey};
}

TStationValue ListChoice(const char16_t *key, const char16_t *attribute, qint32 D::*field, QString D::*itemName,
                         const char16_t *captionKey)
{
    return {key, attribute, field, TValueGroup::AdvParams, AdvParamsCommand, TWireEncoding::OffsetByte, 1, 0,
            OffsetByteMax, {}, true, itemName, nullptr, captionKey};
}

std::vector<TStationValue> BuildStationValues()
{
    const auto P = TValueGroup::Params;
    const auto A = TValueGroup::AdvParams;
    const auto packed = TWireEncoding::PackedDigits;
    const auto offset = TWireEncoding::OffsetByte;
    const char16_t *seconds = u"Label_UnitSeconds";
    std::vector<TStationValue> values = {
        Number(u"MonTime", u"MonTime", &D::MonTime, P, packed, 2, 6, 600, u"Label_PMonitorTiming", seconds),
        Number(u"WaitTime", u"WaitTime", &D::WaitTime, P, packed, 2, 10, 600, u"Label_PWaitTiming", seconds),
        Number(u"TalkTime", u"TalkTime", &D::TalkTime, P, packed, 2, 10, 600, u"Label_PTalkTiming", seconds),
        Number(u"UnLockTime", u"UnLockTime", &D::UnLockTime, P, packed, 1, 1, 99, u"Label_PUnLockTiming", seconds),
        Choice(u"MonSpeak", u"MonSpeak", &D::MonSpeak, P, {u"Label_Disabled", u"Label_Enabled"}, u"Label_PMonSpeak"),
        Choice(u"MonUnLock", u"MonUnLock", &D::MonUnLock, P,
               {u"Label_Disable", u"Label_Enable", u"Label_EnableAndClose", u"Label_EnableAndCloseIn5s"},
               u"Label_PMonUnlock"),
        Choice(u"UnLockRelay", u"UnLockRelay", &D::UnLockRelay, P, {u"Label_NormallyOpen", u"Label_NormallyClose"},
               u"Label_PUnLockRelay"),

        Choice(u"DoorplateMode", u"DoorplateMode", &D::DoorplateMode, A,
               {u"Label_DoorplateMode_0", u"Label_DoorplateMode_1"}, u"Label_PDoorplateMode"),
        ListChoice(u"ToneSelect", u"ToneSelect", &D::ToneSelect, &D::ToneText, u"Label_PToneSelect"),
        Number(u"ToneVoluem", u"ToneVoluem", &D::ToneVolume, A, offset, 1, 1, 15, u"Label_PToneVolume"),
        Choice(u"DateMode", u"DateMode", &D::DateMode, A, {u"Label_DateMode_0", u"Label_DateMode_1"},
               u"Label_PDateMode"),
        Choice(u"TimeMode", u"TimeMode", &D::TimeMode, A, {u"Label_TimeMode_0", u"Label_TimeMode_1"},
               u"Label_PTimeMode"),
        Choice(u"WorkingMode", u"WorkingMode", &D::WorkingMode, A,
               {u"Label_WorkingMode_0", u"Label_WorkingMode_1", u"Label_WorkingMode_2", u"Label_WorkingMode_3",
                u"Label_WorkingMode_4"},
               u"Label_PWorkingMode"),
        ListChoice(u"Language", u"Language", &D::Language, &D::LanguageText, u"Label_PLanguage"),
        Choice(u"RoomTableMode", u"RoomTableMode", &D::RoomTableMode, A,
               {u"Label_RoomTableMode1", u"Label_RoomTableMode2"}, u"Label_PRoomTableMode"),
        Choice(u"RZ_DCC", u"RZ_DCC", &D::RZ_DCC, A, {u"Label_RZ_DCC_0", u"Label_RZ_DCC_1"}, u"Label_PRZ_DCC"),

        // The camera switch time: no page shows or sends it, the file keeps it.
        {u"CamSwitchTime", u"CamSwitchTime", &D::CamSwitchTime, TValueGroup::FileOnly, 0, TWireEncoding::None, 0,
         std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), {}, false, nullptr, nullptr, nullptr},
    };
    // Written by later versions of the file only.
    for (TStationValue &value : values)
        if (QStringView(value.Key) == u"RoomTableMode" || QStringView(value.Key) == u"Language")
            value.OptionalInFile = true;
    // Stations of parameter version "0" keep no language.
    for (TStationValue &value : values)
        if (QStringView(value.Key) == u"Language")
            value.FromParamVer = '1';
    return values;
}

using N = TNameListItem;

std::vector<TRoomTableValue> BuildRoomTableValues()
{
    using namespace RoomTableLimits;
    return {
        {u"NameList.RoomAddr", u"RoomAddr", u"Field_Query_NameListAddress", &N::RoomAddr, nullptr, AddressMin,
         AddressMax, true},
        {u"NameList.UserCode", u"UserCode", u"Field_Query_NameListUserCode", nullptr, &N::UserCode, 0, 0, false,
         UserCodeWidth},
        {u"NameList.OwnerName", u"OwnerName", u"Field_Query_NameListName", nullptr, &N::OwnerName, 0, 0, false, NameWidth},
        {u"NameList.RouterID", u"RouterID", u"Field_Query_NameListRouter", &N::RouterID, nullptr, 0, RouterMax},
        {u"NameList.GatewayID", u"GatewayID", u"Field_Query_NameListGateway", &N::GatewayID, nullptr, 0, GatewayMax},
        {u"NameList.RoomNo", u"RoomNo", u"Field_Query_NameListRoom", nullptr, &N::RoomNo, 0, 0, false, RoomNoWidth,
         false},
    };
}

// The row of a stable name; asking for a name without a row is a programming error.
template <class Row>
const Row &RowOf(const std::vector<Row> &rows, QStringView key)
{
    for (const Row &row : rows)
        if (key == row.Key)
            return row;
    Q_ASSERT_X(false, "RowOf", "a stable name without a row");
    return rows.front();
}

QString RangeText(qint32 min, qint32 max, const QString &unit)
{
    return FillPlaceholders(Text(u"Label_RangeFlag"), {QString::number(min), QString::number(max) + unit});
}

QString UnitText(const TStationValue &value)
{
    return value.UnitKey ? u' ' + Text(value.UnitKey) : QString();
}

} // namespace

qint32 TStationValue::WireMax() const
{
    switch (Encoding) {
    case TWireEncoding::PackedDigits: {
        qint32 max = 0;
        for (int digit = 0; digit < 2 * WireBytes; ++digit)
            max = max * 10 + 9;
        return max;
    }
    case TWireEncoding::OffsetByte:
        return OffsetByteMax;
    case TWireEncoding::None:
        break;
    }
    return std::numeric_limits<qint32>::max();
}

bool TStationValue::Allows(qint32 value) const
{
    return value >= Min && value <= Max;
}

const std::vector<TStationValue> &StationValues()
{
    static const std::vector<TStationValue> values = BuildStationValues();
    return values;
}

const TStationValue &StationValue(QStringView key)
{
    return RowOf(StationValues(), key);
}

QStringList ItemTexts(const TStationValue &value)
{
    QStringList texts;
    for (const char16_t *key : value.ItemKeys)
        texts.append(Text(key));
    return texts;
}

QString AllowedText(const TStationValue &value)
{
    if (value.ItemKeys.empty())
        return RangeText(value.Min, value.Max, UnitText(value));
    QStringList items;
    const QStringList texts = ItemTexts(value);
    for (int i = 0; i < texts.size(); ++i)
        items.append(QString::number(i) + u' ' + texts.at(i));
    return FillPlaceholders(Text(u"APP_AllowedItems"), {items.join(QStringLiteral(", "))});
}

QString ValueText(const TStationValue &value, qint32 number)
{
    if (!value.ItemKeys.empty() && value.Allows(number))
        return QString::number(number) + u' ' + Text(value.ItemKeys[size_t(number)]);
    return QString::number(number) + UnitText(value);
}

QString TRoomTableValue::Refusal(const TNameListItem &entry, char paramVer) const
{
    if (Number) {
        const qint32 number = entry.*Number;
        if ((ZeroIsEmpty && number == 0) || (number >= Min && number <= Max))
            return QString();
        return RangeText(Min, Max, QString());
    }
    const QString &text = entry.*Text;
    // The 8-bit layout keeps bytes, the 16-bit one characters.
    const bool fits = paramVer == '0' ? TextToAnsi(text).size() <= Width : text.size() <= Width;
    if (fits)
        return QString();
    return FillPlaceholders(::Text(u"APP_AllowedLength"), {QString::number(Width)});
}

QString TRoomTableValue::ValueText(const TNameListItem &entry) const
{
    return Number ? QString::number(entry.*Number) : u'"' + entry.*Text + u'"';
}

const std::vector<TRoomTableValue> &RoomTableValues()
{
    static const std::vector<TRoomTableValue> values = BuildRoomTableValues();
    return values;
}

const TRoomTableValue &RoomTableValue(QStringView key)
{
    return RowOf(RoomTableValues(), key);
}
