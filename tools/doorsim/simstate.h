#pragma once
// Everything the simulated door station remembers, so that what the PC writes reads back.
// Plain data: the simulator guards it with its own lock.

#include "simcardstore.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <array>
#include <map>
#include <optional>

namespace DoorSim {

struct TSimBasicParams
{
    int MonTime = 30;
    int WaitTime = 40;
    int TalkTime = 120;
    int UnlockTime = 3;
    int MonSpeak = 1;
    int MonUnLock = 0;
    int UnlockRelay = 1;
};

struct TSimAdvParams
{
    int DoorplateMode = 0;
    int ToneSelect = 0;
    int ToneVolume = 8;
    int DateMode = 0;
    int TimeMode = 0;
    int RzDcc = 0;
    int WorkingMode = 0;
    int MrAddr = 0;
    int Language = 0;
    QByteArray UnlockCode1 = "1234";
    QByteArray InputMode = "00000000";
    int RoomTableMode = 0;
    QByteArray UnlockCode2 = "5678";
    int TotalCallCount = 0;
    int SuccCallCount = 0;
    int UnlockCount = 0;
    // Year-2000, month, day, hour, minute (packed digits) and weekday as the last
    // command 40 set them; empty until then.
    QByteArray Clock;
};

// 10-bit supply-voltage measurements as the device sends them: (m >> 7) & 7, then m & 0x7F.
struct TSimMeasurement
{
    quint16 Value = 0;
    QByteArray Bytes() const;
};

struct TSimMonitor
{
    bool Online = false;
    TSimMeasurement Standby;
    TSimMeasurement Work;
};

// Installer tags, name list and the other lists of commands 33 to 36.
struct TSimLists
{
    QByteArray ProjectName = "Project";
    QByteArray DeviceName = "Door 1";
    QByteArray MapType = "##########";
    QByteArray MapStr;
    std::map<int, QByteArray> NameList; // entry number (from 1) -> record as written
    QList<QByteArray> Tones = {"Ding Dong", "Westminster", "Bird", "Melody"};
    QList<QByteArray> Languages = {"English", "Deutsch", "Francais"};
    QList<QByteArray> CallTable; // 11-byte item packs from position 0
};

struct TSimAccess
{
    bool HasModule = true;
    TSimCardStore Cards;
    quint32 MasterAdd;
    quint32 MasterDel;
    quint32 PresentedCard; // what the reader saw last
    // C0 reports this card count instead of the stored one (a station whose count and
    // memory disagree); none reports what is stored.
    std::optional<int> ReportedCardCount;
    TSimAccess();
};

struct TDoorStationState
{
    static constexpr int MonitorCount = 32;
    static constexpr int MaxCallTableItems = 256;

    QByteArray Model = "VQL27X";
    char ParamVer = '1';
    QByteArray HdVersion = "VQL27X-HW2.1";
    QByteArray SoftVersion = "V3.05";
    QByteArray SerialBytes = "A1000001"; // the 8 bytes command 32 carries after ParamVer
    TSimMeasurement Standby;
    TSimMeasurement Work;
    TSimBasicParams Basic;
    TSimAdvParams Adv;
    TSimLists Lists;
    TSimAccess Access;
    std::array<TSimMonitor, MonitorCount> Monitors; // index = bus address 0..31 (32 is 0)
    bool Tracing = false;

    TDoorStationState();

    // Door-station supply voltages in volts, as the PC computes them back.
    void SetSupplyVoltages(double standby, double work);
    // Monitor at workbench address 1..32 (32 is bus address 0); voltages in volts as the
    // PC's diagnose shows them.
    void SetMonitor(int address, bool online, double standby = 0, double work = 0);
    TSimMonitor &Monitor(int address);
};

// Sample contents for manual runs: count cards 10000001, 10000002, ... with the rooms 1
// to 32 in turn, and count name-list entries in the layout of the state's version.
void AddSampleCards(TDoorStationState &state, int count);
void AddSampleNames(TDoorStationState &state, int count);

}
