// Bus diagnostics and tracing: commands 90 and 92 to 97.

#include "simanswers.h"
#include "simwire.h"

namespace DoorSim {

namespace {

constexpr char OnlineMark = '0';
constexpr char OfflineMark = '1';

// The bus address of the request (workbench address 32 travels as 0); nothing when the
// byte names no address.
const TSimMonitor *RequestedMonitor(const TDoorStationState &state, char addressByte)
{
    const int address = FromOffsetByte(addressByte);
    if (address >= TDoorStationState::MonitorCount)
        return nullptr;
    return &state.Monitors[size_t(address)];
}

// Command 95 answers "0" (online) or "1"; command 97 the two voltage measurements, or
// 80 80 80 80 for a monitor that does not answer.
TSimAnswer MonitorState(const TDoorStationState &state, const QByteArray &payload, bool withVoltages)
{
    if (payload.size() < 2)
        return Malformed();
    const TSimMonitor *monitor = RequestedMonitor(state, payload[1]);
    const bool online = monitor && monitor->Online;
    QByteArray reply(1, state.ParamVer);
    reply.append(payload[1]);
    if (!withVoltages)
        reply.append(online ? OnlineMark : OfflineMark);
    else if (online)
        reply.append(monitor->Standby.Bytes() + monitor->Work.Bytes());
    else
        reply.append(4, char(0x80));
    return Reply(reply);
}

// One byte per workbench address 1 to 32.
TSimAnswer AllOnline(const TDoorStationState &state)
{
    QByteArray reply(1, state.ParamVer);
    for (int address = 1; address <= TDoorStationState::MonitorCount; ++address) {
        const TSimMonitor &monitor = state.Monitors[size_t(address % TDoorStationState::MonitorCount)];
        reply.append(monitor.Online ? OnlineMark : OfflineMark);
    }
    return Reply(reply);
}

}

std::optional<TSimAnswer> AnswerBusCommand(TDoorStationState &state, const TPcFrame &request)
{
    switch (request.Code) {
    case 0x90:
        state.Tracing = true;
        return NoReply();
    case 0x92:
        state.Tracing = false;
        return NoReply();
    case 0x93:
    case 0x94:
        return NoReply();
    case 0x95:
        return MonitorState(state, request.Payload, false);
    case 0x96:
        return AllOnline(state);
    case 0x97:
        return MonitorState(state, request.Payload, true);
    default:
        return std::nullopt;
    }
}

}
