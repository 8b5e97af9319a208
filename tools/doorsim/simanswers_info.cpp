// Device information and parameters: commands 30, 31, 32, 37, 38, 39 and 40.

#include "simanswers.h"
#include "simwire.h"

namespace DoorSim {

namespace {

constexpr char Filler = char(0xA1);

QByteArray Field(const QByteArray &text, int width)
{
    return text.left(width).leftJustified(width, ' ');
}

QByteArray Counter(int value)
{
    return QByteArray::number(value % 10000).rightJustified(4, '0');
}

TSimAnswer WriteBasicParams(TDoorStationState &state, const QByteArray &payload)
{
    if (payload.size() != 14)
        return Malformed();
    const QByteArrayView bytes(payload);
    const auto monTime = UnpackDigits(bytes.sliced(1, 2));
    const auto waitTime = UnpackDigits(bytes.sliced(5, 2));
    const auto talkTime = UnpackDigits(bytes.sliced(7, 2));
    const auto unlockTime = UnpackDigits(bytes.sliced(9, 1));
    if (!monTime || !waitTime || !talkTime || !unlockTime)
        return Malformed();
    TSimBasicParams &basic = state.Basic;
    basic.MonTime = int(*monTime);
    basic.WaitTime = int(*waitTime);
    basic.TalkTime = int(*talkTime);
    basic.UnlockTime = int(*unlockTime);
    basic.MonSpeak = FromOffsetByte(payload[10]);
    basic.MonUnLock = FromOffsetByte(payload[11]);
    basic.UnlockRelay = FromOffsetByte(payload[12]);
    return NoReply();
}

// Raw sum of what goes on the wire for this reply, before the checksum.
quint8 WireSum(quint8 code, const QByteArray &payload)
{
    quint8 sum = 0;
    const QByteArray bytes = char(Stx) + (char(code) + PackDigits(quint32(payload.size()), 2))
                             + EscapeControlBytes(payload);
    for (char byte : bytes)
        sum = quint8(sum + quint8(byte));
    return sum;
}

// Voltage bytes that all need escaping (03 02 and 02 03: 15.14 V and 12.51 V), and the
// unread bytes 3 and 4 chosen so that the sum over the escaped bytes is exactly 0x30.
// Without the escapes the sum is below 0x30 and would be lifted: a receiver that
// unescapes first and corrects the checksum afterwards refuses the frame.
void MakeLiftCrossing(QByteArray &payload)
{
    payload.replace(54, 4, QByteArray("\x03\x02\x02\x03", 4));
    payload[3] = payload[4] = 0;
    const quint8 need = quint8(0x30 - WireSum(0x31, payload));
    for (int first = 0xA1; first > 0x30; --first) {
        const quint8 second = quint8(need - first);
        if (second != Stx && second != Etx) {
            payload[3] = char(first);
            payload[4] = char(second);
            return;
        }
    }
}

TSimAnswer DeviceInfo(const TDoorStationState &state, const TSimAnswerOptions &options)
{
    const TSimBasicParams &basic = state.Basic;
    QByteArray payload(1, state.ParamVer);
    payload.append(PackDigits(quint32(basic.MonTime), 2));
    payload.append(2, Filler);
    payload.append(PackDigits(quint32(basic.WaitTime), 2));
    payload.append(PackDigits(quint32(basic.TalkTime), 2));
    payload.append(PackDigits(quint32(basic.UnlockTime), 1));
    payload.append(OffsetByte(basic.MonSpeak));
    payload.append(OffsetByte(basic.MonUnLock));
    payload.append(OffsetByte(basic.UnlockRelay));
    payload.append(Field(state.HdVersion, 15));
    payload.append(Field(state.SoftVersion, 8));
    payload.append(Field(state.Model, 10));
    payload.append(Field(state.SerialBytes, 8));
    if (state.ParamVer != '0' || options.LiftCrossingInfo) {
        payload.append(state.Standby.Bytes());
        payload.append(state.Work.Bytes());
    }
    if (options.LiftCrossingInfo)
        MakeLiftCrossing(payload);
    return Reply(payload);
}

TSimAnswer WriteSerial(TDoorStationState &state, const QByteArray &payload)
{
    if (payload.size() != 9)
        return Malformed();
    state.SerialBytes = payload.mid(1);
    return NoReply();
}

TSimAnswer ModelReply(const TDoorStationState &state)
{
    return Reply(state.ParamVer + Field(state.Model, 10));
}

TSimAnswer AdvancedParams(const TDoorStationState &state)
{
    const TSimAdvParams &adv = state.Adv;
    QByteArray payload(1, state.ParamVer);
    payload.append(Filler);
    payload.append(OffsetByte(adv.DoorplateMode));
    payload.append(2, Filler);
    payload.append(OffsetByte(adv.ToneSelect));
    payload.append(OffsetByte(adv.ToneVolume));
    payload.append(OffsetByte(adv.DateMode));
    payload.append(OffsetByte(adv.TimeMode));
    payload.append(OffsetByte(adv.RzDcc));
    payload.append(OffsetByte(adv.WorkingMode));
    payload.append(Filler);
    payload.append(OffsetByte(adv.MrAddr));
    payload.append(OffsetByte(adv.Language));
    payload.append(Field(adv.UnlockCode1, 4));
    payload.append(Field(adv.InputMode, 8));
    payload.append(OffsetByte(adv.RoomTableMode));
    payload.append(Field(adv.UnlockCode2, 4));
    payload.append(Counter(adv.TotalCallCount));
    payload.append(Counter(adv.SuccCallCount));
    payload.append(Counter(adv.UnlockCount));
    return Reply(payload);
}

// 35 bytes from a PC of parameter version "0", 36 (with the language) from any other.
TSimAnswer WriteAdvancedParams(TDoorStationState &state, const QByteArray &payload)
{
    const bool withLanguage = !payload.isEmpty() && payload[0] != '0';
    if (payload.size() != (withLanguage ? 36 : 35))
        return Malformed();
    TSimAdvParams &adv = state.Adv;
    adv.DoorplateMode = FromOffsetByte(payload[2]);
    adv.ToneSelect = FromOffsetByte(payload[5]);
    adv.ToneVolume = FromOffsetByte(payload[6]);
    adv.DateMode = FromOffsetByte(payload[7]);
    adv.TimeMode = FromOffsetByte(payload[8]);
    adv.RzDcc = FromOffsetByte(payload[9]);
    adv.WorkingMode = FromOffsetByte(payload[10]);
    adv.Clock = payload.mid(12, 6);
    adv.UnlockCode1 = payload.mid(18, 4);
    adv.InputMode = payload.mid(22, 8);
    adv.RoomTableMode = FromOffsetByte(payload[30]);
    adv.UnlockCode2 = payload.mid(31, 4);
    if (withLanguage)
        adv.Language = FromOffsetByte(payload[35]);
    return NoReply();
}

}

std::optional<TSimAnswer> AnswerInfoCommand(TDoorStationState &state, const TPcFrame &request,
                                            const TSimAnswerOptions &options)
{
    switch (request.Code) {
    case 0x30:
        return WriteBasicParams(state, request.Payload);
    case 0x31:
        return DeviceInfo(state, options);
    case 0x32:
        return WriteSerial(state, request.Payload);
    case 0x37:
        return ModelReply(state);
    case 0x38:
        return NoReply();
    case 0x39:
        return AdvancedParams(state);
    case 0x40:
        return WriteAdvancedParams(state, request.Payload);
    default:
        return std::nullopt;
    }
}

}
