#pragma once
// Name list, installer tags, tone and language lists (33 to 36) and the call table (82 to 85).

#include "protocol/basedevicecmd.h"
#include "protocol/calltableitem.h"
#include "protocol/simplecmds.h"

#include <QByteArray>
#include <QString>

#include <vector>

// List type characters of FrameType (33, 36) and ReadType (34).
namespace ListType {
inline constexpr char ProjectName = '0';
inline constexpr char DeviceName = '1';
inline constexpr char ButtonMap = '2';
inline constexpr char NameList = '3';
inline constexpr char Tones = '4';
inline constexpr char Languages = '5';
}

// Writes one text of the list chosen by FrameType. NameStr is a name-list record, sent
// byte for byte (its layout depends on the parameter version); the other texts go out
// in the device's code page, unlimited in length.
class TDeviceCmd_33_S : public TDeviceCmdOf<TDeviceCmd_33_S>
{
public:
    // Pads MapType with "#" to 10 characters first, whatever the frame type.
    void DoPacking() override;

    char FrameType = ListType::ProjectName;
    QString ProjectName;
    QString DeviceName;
    qint32 NameListAddr = 0;
    QByteArray NameStr;
    QString MapType;
    QString MapStr;
};

// Asks for the number of entries of the list chosen by ReadType.
class TDeviceCmd_34_S : public TDeviceCmdOf<TDeviceCmd_34_S>
{
public:
    void DoPacking() override;

    char ReadType = ListType::NameList;
};

class TDeviceCmd_34_R : public TDeviceCmdOf<TDeviceCmd_34_R>
{
public:
    void DoParse() override;

    qint32 RetCount = 0;
};

// Clears the name list before it is written again.
class TDeviceCmd_35_S : public TParamVerCmdOf<TDeviceCmd_35_S> {};

// Reads one text or entry; ReadIndex is sent only for the lists from "3" on.
class TDeviceCmd_36_S : public TDeviceCmdOf<TDeviceCmd_36_S>
{
public:
    void DoPacking() override;

    char FrameType = ListType::ProjectName;
    qint32 ReadIndex = 0;
};

// One text or entry; which fields are filled depends on FrameType. NameStr keeps the
// record's raw bytes for the caller to decode by parameter version.
class TDeviceCmd_36_R : public TDeviceCmdOf<TDeviceCmd_36_R>
{
public:
    void DoParse() override;

    char FrameType = 0;
    QString ProjectName;
    QString DeviceName;
    quint8 NameListAddr = 0;
    QByteArray NameStr;
    qint32 Tone = 0;
    qint32 Language = 0;
    QString RetStr;
};

// Writes call-table entries from StartPos.
class TDeviceCmd_82_S : public TDeviceCmdOf<TDeviceCmd_82_S>
{
public:
    void DoPacking() override;
    void AddItem(const QString &userCode, const QString &roomAddr);

    qint32 StartPos = 0;
    std::vector<TCallTableItem> Items;
};

class TDeviceCmd_83_S : public TDeviceCmdOf<TDeviceCmd_83_S>
{
public:
    void DoPacking() override;

    qint32 StartPos = 0;
};

// Call-table entries from StartPos; only entries whose 11 bytes all arrived are kept.
class TDeviceCmd_83_R : public TDeviceCmdOf<TDeviceCmd_83_R>
{
public:
    void DoParse() override;
    int ItemCount() const { return int(Items.size()); }

    qint32 StartPos = 0;
    std::vector<TCallTableItem> Items;
};

class TDeviceCmd_84_S : public TParamVerCmdOf<TDeviceCmd_84_S> {};

class TDeviceCmd_84_R : public TDeviceCmdOf<TDeviceCmd_84_R>
{
public:
    void DoParse() override;

    qint32 TableCount = 0;
};

class TDeviceCmd_85_S : public TParamVerCmdOf<TDeviceCmd_85_S> {};
