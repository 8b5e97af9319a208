#pragma once
// The in-memory picture of one VQL27X door station, with the entries of its name list and
// the access cards of card lists. Used on the UI thread only.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

struct TXmlElement;

// A value the record does not know: never read from the station and not in the project file
// it came from (files written before those values were kept). Integers hold UnknownValue,
// 8-bit texts are empty. A download refuses to send an unknown value.
inline constexpr qint32 UnknownValue = -1;
inline bool IsKnown(qint32 value)
{
    return value >= 0;
}

class TBaseDeviceItem
{
public:
    virtual ~TBaseDeviceItem() = default;

    // Set by reading parameters or tags from the device; nothing else consults it.
    bool DataChanged = false;

    bool operator==(const TBaseDeviceItem &) const = default;
};

// One entry of the room table: who is called for a code.
struct TNameListItem
{
    QString OwnerName;
    qint32 RoomAddr = 0;
    QString RoomNo; // kept by the project file only
    qint32 GatewayID = 0;
    qint32 RouterID = 0;
    QString UserCode;

    bool operator==(const TNameListItem &) const = default;
};
using TNameList = std::vector<TNameListItem>;

// One access card.
struct TCardItem
{
    QString UserCode; // "00".."32"
    QString CardNo;   // 8 decimal digits
    QString CardOwner;

    bool operator==(const TCardItem &) const = default;
};
// Cards in order, each under its card number; the holder of the list owns the items.
using TCardList = std::vector<std::pair<QString, TCardItem>>;

class TDevice_VQL27X : public TBaseDeviceItem
{
public:
    // Resets every field to its default except the five the device reports about its
    // model and access control (Model, CardCount, HaveAccess, MCard_Add, MCard_Del) and
    // DataChanged; empties the name list.
    void Init();

    bool operator==(const TDevice_VQL27X &) const = default;

    // The entries of aList become the name list in their order; aList is left empty.
    void SetNameList(TNameList &aList);

    // Project file (".ddx"). LoadFromFile does nothing when the file does not exist and
    // throws EFileError when it cannot be taken; the record is then unchanged. The unlock
    // codes, input mode, room-table mode, language and the tone and language names are
    // read when the file has them; an older file without them leaves them unknown.
    // SaveToFile sets DeviceFile only when the file was written.
    void LoadFromFile(const QString &FileName);
    // The same from a parsed document; FileName names it in messages and becomes DeviceFile.
    void LoadFromXml(const TXmlElement &root, const QString &FileName);
    void SaveToFile(const QString &FileName);

    // Card file (".acd"); uses no state of the record. LoadCardList gives an empty list and
    // leaves the master cards alone when the file does not exist.
    static TCardList LoadCardList(const QString &FileName, QString &ManagerCard_Add, QString &ManagerCard_Del);
    // The same from a parsed document; FileName names it in messages.
    static TCardList CardListFromXml(const TXmlElement &root, const QString &FileName,
                                     QString &ManagerCard_Add, QString &ManagerCard_Del);
    static void SaveCardList(const TCardList &CardList, const QString &ManagerCard_Add,
                             const QString &ManagerCard_Del, const QString &FileName);

    qint32 MonTime = 30;
    qint32 CamSwitchTime = 40; // no page shows or sends it; only the project file keeps it
    QString ProjectName;
    QString DeviceName;
    qint32 UnLockTime = 5;
    qint32 WaitTime = 30;
    qint32 TalkTime = 90;
    qint32 MonSpeak = 1;
    qint32 MonUnLock = 1;
    QString SoftVersion;
    QString Model;
    QString Serial;
    QString HDVersion;
    QString DeviceFile; // project file last opened or saved; empty: not saved yet
    TNameList NameList;
    qint32 UnLockRelay = 0;
    qint32 CardCount = 0;
    bool HaveAccess = false;
    QString MCard_Del;
    QString MCard_Add;
    long double StandbyVoltage = -1.0L; // <= 0: no reading
    long double WorkVoltage = -1.0L;    // <= 0: no reading
    qint32 RZ_DCC = 0;
    qint32 DoorplateMode = 0;
    qint32 DateMode = 0;
    qint32 ToneVolume = 8;
    qint32 WorkingMode = 0;
    qint32 ToneSelect = 3;
    qint32 TimeMode = 0;
    qint32 Language = 0;
    // The tone and language by their names in the lists the station reports, so that a
    // project opened before those lists are read can still say what it holds.
    QString ToneText;
    QString LanguageText;
    qint32 RoomTableMode = 0;
    qint32 SuccCallCount = 0;
    QByteArray Unlockcode2;
    qint32 TotalCallCount = 0;
    QByteArray Unlockcode1;
    QByteArray MRAddr = "00";
    qint32 UnLockCount = 0;
    QByteArray InputMode = "22232222";
};
