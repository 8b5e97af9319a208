#pragma once
// Bus diagnostics and trace: start and stop tracing (90, 92), the trace record (91),
// empty commands (93, 94), monitor online checks (95, 96) and voltages (97).

#include "protocol/basedevicecmd.h"
#include "protocol/simplecmds.h"

#include <QByteArray>
#include <QString>
#include <QTime>

class TDeviceCmd_90_S : public TParamVerCmdOf<TDeviceCmd_90_S> {};

// One transfer the door station observed while tracing. Never fails: a record shorter
// than 5 bytes leaves the texts empty. Does not set ParamVer.
class TDeviceCmd_91_R : public TDeviceCmdOf<TDeviceCmd_91_R>
{
public:
    void DoParse() override;

    qint32 TransSucc = 0;
    // The station marks a transfer that went through with '0'; anything else was a test.
    bool Succeeded() const { return TransSucc == '0'; }
    QString SrcAddr;   // two upper-case hexadecimal digits
    QString DestAddr;  // two upper-case hexadecimal digits
    QString TransCode; // two upper-case hexadecimal digits
    QString TransData; // hexadecimal text of the transfer's data bytes
    QTime CmdTime;     // the PC's local time of day when the record was parsed
};

class TDeviceCmd_92_S : public TParamVerCmdOf<TDeviceCmd_92_S> {};

class TDeviceCmd_93_S : public TEmptyCmdOf<TDeviceCmd_93_S> {};

class TDeviceCmd_94_S : public TEmptyCmdOf<TDeviceCmd_94_S> {};

// Is the monitor at FDAddr online. FDAddr goes out as given: the caller sends address 32 as 0.
class TDeviceCmd_95_S : public TDeviceCmdOf<TDeviceCmd_95_S>
{
public:
    void DoPacking() override;

    qint32 FDAddr = 0;
};

class TDeviceCmd_95_R : public TDeviceCmdOf<TDeviceCmd_95_R>
{
public:
    void DoParse() override;

    qint32 FDAddr = 0;
    bool Online = false;
};

class TDeviceCmd_96_S : public TParamVerCmdOf<TDeviceCmd_96_S> {};

// Online states of all monitor addresses: one byte per address, up to 32.
class TDeviceCmd_96_R : public TDeviceCmdOf<TDeviceCmd_96_R>
{
public:
    void DoParse() override;

    QByteArray FOnlines;
};

// Online state and supply voltages of the monitor at FDAddr.
class TDeviceCmd_97_S : public TDeviceCmdOf<TDeviceCmd_97_S>
{
public:
    void DoPacking() override;

    qint32 FDAddr = 0;
};

// An offline monitor (all four measurement bytes 0x80) keeps both voltages at 0.
class TDeviceCmd_97_R : public TDeviceCmdOf<TDeviceCmd_97_R>
{
public:
    void DoParse() override;

    qint32 FDAddr = 0;
    bool Online = false;
    double StandByVoltage = 0;
    double WorkVoltage = 0;
};
