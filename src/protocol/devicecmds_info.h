#pragma once
// Device information and parameter commands: basic timings (30, 31), serial number (32),
// model (37), parameter version (38), advanced parameters and counters (39, 40).

#include "protocol/basedevicecmd.h"
#include "protocol/simplecmds.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The basic timings (seconds) and monitor options of commands 30 and 31. Reve1 and
// Reve2 are reserved: neither sent nor read.
struct TBasicParams
{
    qint32 MonTime = 0;
    qint32 Reve1 = 0;
    qint32 WaitTime = 0;
    qint32 TalkTime = 0;
    qint32 UnlockTime = 0;
    qint32 MonSpeak = 0;
    qint32 MonUnLock = 0;
    qint32 UnlockRelay = 0;
    qint32 Reve2 = 0;
};

// The advanced modes shared by commands 39 and 40 (item indexes of the workbench's lists).
struct TAdvancedModes
{
    qint32 DoorplateMode = 0;
    qint32 ToneSelect = 0;
    qint32 ToneVolume = 0;
    qint32 DateMode = 0;
    qint32 TimeMode = 0;
    qint32 RZ_DCC = 0;
    qint32 WorkingMode = 0;
    qint32 RoomTableMode = 0;
    qint32 Language = 0;
};

// Writes the basic timing parameters (14-byte payload).
class TDeviceCmd_30_S : public TDeviceCmdOf<TDeviceCmd_30_S>, public TBasicParams
{
public:
    void DoPacking() override;
};

class TDeviceCmd_31_S : public TParamVerCmdOf<TDeviceCmd_31_S> {};

// Device information and basic parameters. A short or malformed payload stops the parsing
// of the fields but keeps those read so far; the voltages need parameter version "1" and
// 58 bytes, otherwise they are -1.
class TDeviceCmd_31_R : public TDeviceCmdOf<TDeviceCmd_31_R>, public TBasicParams
{
public:
    void DoParse() override;

    QString HDVersion;
    QString SoftVersion;
    QString Modal;
    QString Serial; // the reply carries none: always empty after parsing
    double StandbyVoltage = -1;
    double WorkVoltage = -1;

private:
    void ParseVoltages();
};

// Writes the serial number: the first four characters must be digits.
class TDeviceCmd_32_S : public TDeviceCmdOf<TDeviceCmd_32_S>
{
public:
    void DoPacking() override;

    QString Serial;
};

class TDeviceCmd_37_S : public TParamVerCmdOf<TDeviceCmd_37_S> {};

// The device model, 10 bytes trimmed.
class TDeviceCmd_37_R : public TDeviceCmdOf<TDeviceCmd_37_R>
{
public:
    // Parameter version and the ten characters of the model; a longer reply is refused.
    static constexpr qsizetype ModelReplyLen = 11;

    void DoParse() override;

    QString Modal;
};

class TDeviceCmd_38_S : public TParamVerCmdOf<TDeviceCmd_38_S> {};

class TDeviceCmd_39_S : public TParamVerCmdOf<TDeviceCmd_39_S> {};

// Advanced parameters and usage counters; a counter that is not decimal text fails.
class TDeviceCmd_39_R : public TDeviceCmdOf<TDeviceCmd_39_R>, public TAdvancedModes
{
public:
    void DoParse() override;

    QByteArray MRAddr; // two decimal digits
    QByteArray Unlockcode1;
    QByteArray Unlockcode2;
    QByteArray InputMode;
    qint32 TotalCallCount = 0;
    qint32 SuccCallCount = 0;
    qint32 UnLockCount = 0;
};

// Writes the advanced parameters and sets the device clock to the PC's local time.
// The 8-bit texts are sent as they are, so their lengths decide the later offsets; the
// language goes out only when ParamVer is above "0".
class TDeviceCmd_40_S : public TDeviceCmdOf<TDeviceCmd_40_S>, public TAdvancedModes
{
public:
    void DoPacking() override;
    // The payload with the clock fields taken from localNow.
    void PackAt(const QDateTime &localNow);

    QByteArray UnlockCode1;
    QByteArray UnlockCode2;
    QByteArray InputMode;
    QByteArray MRAddr; // kept for the caller, never sent
};
