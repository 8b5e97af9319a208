#include "simstate.h"

#include "simnamerecord.h"
#include "simwire.h"

#include <algorithm>
#include <cmath>

namespace DoorSim {

namespace {

constexpr double VoltsPerStep = 57.0 / 2048.0;

TSimMeasurement FromMeasuredVolts(double volts)
{
    const long steps = std::lround(volts / VoltsPerStep);
    return TSimMeasurement{quint16(std::clamp(steps, 0L, 1023L))};
}

// The measurement whose voltage by the PC's formula for the door station's own supply,
// m * 57/2048 + offset, is nearest to volts.
TSimMeasurement SupplyMeasurement(double volts, double offset)
{
    return FromMeasuredVolts(volts - offset);
}

}

QByteArray TSimMeasurement::Bytes() const
{
    QByteArray bytes;
    bytes.append(char((Value >> 7) & 0x07));
    bytes.append(char(Value & 0x7F));
    return bytes;
}

TSimAccess::TSimAccess() : MasterAdd(NoCard), MasterDel(NoCard), PresentedCard(NoCard) {}

TDoorStationState::TDoorStationState()
{
    SetSupplyVoltages(15.0, 12.5);
    for (int address = 1; address <= 4; ++address)
        SetMonitor(address, true, 13.8 - 0.2 * address, 12.6 - 0.2 * address);
}

void TDoorStationState::SetSupplyVoltages(double standby, double work)
{
    Standby = SupplyMeasurement(standby, 4.4);
    Work = SupplyMeasurement(work, 5.3);
}

TSimMonitor &TDoorStationState::Monitor(int address)
{
    return Monitors[size_t(address) % MonitorCount];
}

// The PC shows a monitor's measured v as 1.2 v - 1.84 (standby) and 1.2 v - 1.8 (work).
void TDoorStationState::SetMonitor(int address, bool online, double standby, double work)
{
    TSimMonitor &monitor = Monitor(address);
    monitor.Online = online;
    monitor.Standby = online ? FromMeasuredVolts((standby + 1.84) / 1.2) : TSimMeasurement();
    monitor.Work = online ? FromMeasuredVolts((work + 1.8) / 1.2) : TSimMeasurement();
}

void AddSampleCards(TDoorStationState &state, int count)
{
    for (int i = 0; i < count; ++i) {
        const quint16 room = quint16(i % 32 + 1 == 32 ? 0 : i % 32 + 1);
        if (!state.Access.Cards.Put(TSimCard{quint32(10000001 + i), room}))
            return;
    }
}

void AddSampleNames(TDoorStationState &state, int count)
{
    for (int i = 1; i <= count; ++i) {
        const TSimNameEntry entry{i, QString::number(100 + i), QStringLiteral("Resident %1").arg(i), 0, 0};
        state.Lists.NameList[i] = EncodeNameRecord(entry, state.ParamVer);
    }
}

}
