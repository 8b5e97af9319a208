#include "protocol/devicecmds_info.h"

#include "core/ansicodepage.h"
#include "protocol/cmdfields.h"
#include "protocol/encodings.h"

namespace {
// A usage counter: four ASCII decimal digits.
qint32 DecimalCounter(const QByteArray &digits)
{
    return qint32(DecimalNumber(QString::fromLatin1(digits)));
}
}

void TDeviceCmd_30_S::DoPacking()
{
    QByteArray data(1, ParamVer);
    data += IntToPackedDigits(MonTime, 2);
    data += QByteArray(2, FillerByte);
    data += IntToPackedDigits(WaitTime, 2);
    data += IntToPackedDigits(TalkTime, 2);
    data += IntToPackedDigits(UnlockTime, 1);
    data += OffsetByte(MonSpeak);
    data += OffsetByte(MonUnLock);
    data += OffsetByte(UnlockRelay);
    data += FillerByte;
    CmdData = data;
}

void TDeviceCmd_31_R::DoParse()
{
    // A device that stops early still reports what it sent: keep the fields read so far.
    try {
        ParamVer = PayloadAt(0);
        MonTime = PackedNumber(PayloadMid(1, 2));
        WaitTime = PackedNumber(PayloadMid(5, 2));
        TalkTime = PackedNumber(PayloadMid(7, 2));
        UnlockTime = PackedNumber(PayloadMid(9, 1));
        MonSpeak = OffsetValue(PayloadAt(10));
        MonUnLock = OffsetValue(PayloadAt(11));
        UnlockRelay = OffsetValue(PayloadAt(12));
        HDVersion = TrimmedAnsiText(PayloadMid(13, 15));
        SoftVersion = TrimmedAnsiText(PayloadMid(28, 8));
        Modal = TrimmedAnsiText(PayloadMid(36, 10));
    } catch (const EConvertError &) {
    }
    Serial.clear();
    ParseVoltages();
}

void TDeviceCmd_31_R::ParseVoltages()
{
    if (ParamVer != '1' || CmdData.size() < 58) {
        StandbyVoltage = -1;
        WorkVoltage = -1;
        return;
    }
    StandbyVoltage = double(SupplyMeasurement(CmdData.at(54), CmdData.at(55)) * VoltsPerStep + 4.4L);
    WorkVoltage = double(SupplyMeasurement(CmdData.at(56), CmdData.at(57)) * VoltsPerStep + 5.3L);
    if (StandbyVoltage < WorkVoltage)
        WorkVoltage = StandbyVoltage - 0.5;
}

void TDeviceCmd_32_S::DoPacking()
{
    if (Serial.size() < 4)
        throw EConvertError("The serial number needs at least four digits");
    QByteArray data(1, ParamVer);
    data += OffsetByte(qint32(DecimalNumber(Serial.mid(0, 2))));
    data += OffsetByte(qint32(DecimalNumber(Serial.mid(2, 2))));
    data += TextToAnsi(Serial.mid(4, 6));
    CmdData = data;
}

void TDeviceCmd_37_R::DoParse()
{
    // A model text running on past its field is no answer of this station: cut to its
    // first ten characters it could pass for the right model.
    if (CmdData.size() > ModelReplyLen)
        throw EConvertError("The model reply is longer than its layout");
    ParamVer = PayloadAt(0);
    Modal = TrimmedAnsiText(PayloadMid(1, 10));
}

void TDeviceCmd_39_R::DoParse()
{
    ParamVer = PayloadAt(0);
    DoorplateMode = OffsetValue(PayloadAt(2));
    ToneSelect = OffsetValue(PayloadAt(5));
    ToneVolume = OffsetValue(PayloadAt(6));
    DateMode = OffsetValue(PayloadAt(7));
    TimeMode = OffsetValue(PayloadAt(8));
    RZ_DCC = OffsetValue(PayloadAt(9));
    WorkingMode = OffsetValue(PayloadAt(10));
    const char addr = PayloadAt(12);
    MRAddr = addr == '4' ? QByteArray("00") : IntToZeroAnsiStr(OffsetValue(addr), 2);
    Language = OffsetValue(PayloadAt(13));
    Unlockcode1 = PayloadMid(14, 4);
    InputMode = PayloadMid(18, 8);
    RoomTableMode = OffsetValue(PayloadAt(26));
    Unlockcode2 = PayloadMid(27, 4);
    TotalCallCount = DecimalCounter(PayloadMid(31, 4));
    SuccCallCount = DecimalCounter(PayloadMid(35, 4));
    UnLockCount = DecimalCounter(PayloadMid(39, 4));
}

void TDeviceCmd_40_S::DoPacking()
{
    PackAt(QDateTime::currentDateTime());
}

void TDeviceCmd_40_S::PackAt(const QDateTime &localNow)
{
    const QDate date = localNow.date();
    const QTime time = localNow.time();
    QByteArray data(1, ParamVer);
    data += FillerByte;
    data += OffsetByte(DoorplateMode);
    data += QByteArray(2, FillerByte);
    data += OffsetByte(ToneSelect);
    data += OffsetByte(ToneVolume);
    data += OffsetByte(DateMode);
    data += OffsetByte(TimeMode);
    data += OffsetByte(RZ_DCC);
    data += OffsetByte(WorkingMode);
    data += FillerByte;
    data += IntToPackedDigits(date.year() - 2000, 1);
    data += IntToPackedDigits(date.month(), 1);
    data += IntToPackedDigits(date.day(), 1);
    data += IntToPackedDigits(time.hour(), 1);
    data += IntToPackedDigits(time.minute(), 1);
    data += OffsetByte(date.dayOfWeek() % 7); // Sunday is 0
    data += UnlockCode1;
    data += InputMode;
    data += OffsetByte(RoomTableMode);
    data += UnlockCode2;
    if (quint8(ParamVer) > quint8('0'))
        data += OffsetByte(Language);
    CmdData = data;
}
