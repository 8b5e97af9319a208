#pragma once
// The door station's values in one table. For each: its stable name (the comparison's
// label), its project-file attribute, the command and encoding that carry it on the wire,
// what it may hold (a range, or a list of items), its unit and its caption. The pages'
// editors, the project file, every download and the comparisons take a value's rules from
// here, so adding a value is one row here and its caption in the catalogue.
// The room table has a table of its own: the fields of one entry.

#include "device/devicedata.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <vector>

// Which download carries a value.
enum class TValueGroup {
    Params,    // "Download Parameter" on the parameter page: command 30
    AdvParams, // "Download Parameter" on the advanced page: command 40
    FileOnly,  // kept by the project file, never sent
};

// How the command carries the number.
enum class TWireEncoding {
    None,         // not sent
    PackedDigits, // two decimal digits a byte (Field encodings): WireBytes bytes
    OffsetByte,   // one byte 0x30 + value
};

struct TStationValue
{
    const char16_t *Key;       // stable name, the comparison's key (the file's spelling): "ToneVoluem"
    const char16_t *Attribute; // attribute of Device in the project file: "TalkTime", "ToneVoluem"
    qint32 TDevice_VQL27X::*Field;
    TValueGroup Group;
    quint8 Command; // 0x30, 0x40; 0 when never sent
    TWireEncoding Encoding;
    int WireBytes;
    qint32 Min;
    qint32 Max;
    // A fixed list: the caption keys of items 0, 1, ... (Min 0, Max the last index).
    std::vector<const char16_t *> ItemKeys;
    // An item of a list only the station knows (its tones, its languages): any index from
    // 0, checked against the station's list when it has been read.
    bool StationList = false;
    // Of a station's list: the item's name as the record keeps it (ToneText, LanguageText).
    QString TDevice_VQL27X::*ItemName = nullptr;
    const char16_t *UnitKey = nullptr; // the unit after the number; none for a choice
    const char16_t *CaptionKey = nullptr;
    // Files of earlier versions lack it: it loads as unknown.
    bool OptionalInFile = false;
    // The lowest parameter version of a station that keeps it ('0': every station).
    char FromParamVer = '0';

    bool IsChoice() const { return !ItemKeys.empty() || StationList; }
    // What the wire field can carry at all: the widest number the encoding has room for.
    qint32 WireMax() const;
    // value lies in the range, or is an item of the fixed list.
    bool Allows(qint32 value) const;
    // Whether a station of parameter version paramVer receives it with its group.
    bool SentTo(char paramVer) const { return Group != TValueGroup::FileOnly && paramVer >= FromParamVer; }
};

// Every value, the parameter page's in page order, then the advanced page's, then those
// the file keeps alone.
const std::vector<TStationValue> &StationValues();
// The row of a stable name; a name without a row is a programming error (Q_ASSERT) and
// gives the first row.
const TStationValue &StationValue(QStringView key);

// The texts of a fixed list's items in the current language.
QStringList ItemTexts(const TStationValue &value);
// "Allowed: 10 to 600 s", "Allowed: 0 Disabled, 1 Enabled" in the current language.
QString AllowedText(const TStationValue &value);
// The value as an installer reads it: the number with its unit, or the item's index with
// its text.
QString ValueText(const TStationValue &value, qint32 number);

// What one room-table entry's record keeps (Name list records): the monitor's address
// (0: none), the router and gateway numbers, and the widths of the texts.
namespace RoomTableLimits {
inline constexpr int AddressMin = 1;
inline constexpr int AddressMax = 128;
inline constexpr int RouterMax = 8;
inline constexpr int GatewayMax = 255;
inline constexpr int UserCodeWidth = 8;
inline constexpr int NameWidth = 20;
inline constexpr int RoomNoWidth = 10; // kept by the project file only
}

// The fields of one room-table entry: a number in a range (0 standing for none where
// ZeroIsEmpty), or a text of at most Width characters (Width bytes in the 8-bit layout).
struct TRoomTableValue
{
    const char16_t *Key;       // stable name, the comparison's key: "NameList.RoomAddr"
    const char16_t *Attribute; // attribute of NameList in the project file
    const char16_t *CaptionKey;
    qint32 TNameListItem::*Number = nullptr;
    QString TNameListItem::*Text = nullptr;
    qint32 Min = 0;
    qint32 Max = 0;
    bool ZeroIsEmpty = false;
    int Width = 0;
    bool Sent = true; // false: kept by the project file only

    // Empty when entry's field can be encoded for a station of parameter version paramVer;
    // otherwise what is allowed, in the current language.
    QString Refusal(const TNameListItem &entry, char paramVer) const;
    // The field of entry as the installer reads it.
    QString ValueText(const TNameListItem &entry) const;
};

// The fields in the order of the grid's columns, then the room number.
const std::vector<TRoomTableValue> &RoomTableValues();
const TRoomTableValue &RoomTableValue(QStringView key);
