#include "protocol/devicecmds_diag.h"

#include "protocol/cmdfields.h"
#include "protocol/encodings.h"

namespace {
QString HexText(const QByteArray &bytes)
{
    return QString::fromLatin1(BytesToHex(bytes));
}

QByteArray AddressPayload(char paramVer, qint32 address)
{
    return QByteArray(1, paramVer) + OffsetByte(address);
}

// A monitor's measured supply in volts, corrected by the monitor's input stage and
// rounded to 2 decimals; 0 stays 0 (nothing measured).
double MonitorVoltage(int measurement, long double offset, long double bias)
{
    const long double v = measurement * VoltsPerStep;
    if (v == 0)
        return 0;
    return RoundDecimals(2, (v - offset) / 5 + v + bias);
}
}

void TDeviceCmd_91_R::DoParse()
{
    if (CmdData.size() >= 5) {
        TransSucc = quint8(CmdData.at(1));
        SrcAddr = HexText(CmdData.mid(2, 1));
        DestAddr = HexText(CmdData.mid(3, 1));
        TransCode = HexText(CmdData.mid(4, 1));
        TransData = HexText(CmdData.mid(5));
    }
    CmdTime = QTime::currentTime();
}

void TDeviceCmd_95_S::DoPacking()
{
    CmdData = AddressPayload(ParamVer, FDAddr);
}

void TDeviceCmd_95_R::DoParse()
{
    ParamVer = PayloadAt(0);
    FDAddr = OffsetValue(PayloadAt(1));
    Online = PayloadAt(2) == '0';
}

void TDeviceCmd_96_R::DoParse()
{
    ParamVer = PayloadAt(0);
    FOnlines = CmdData.mid(1, 32);
}

void TDeviceCmd_97_S::DoPacking()
{
    CmdData = AddressPayload(ParamVer, FDAddr);
}

void TDeviceCmd_97_R::DoParse()
{
    ParamVer = PayloadAt(0);
    FDAddr = OffsetValue(PayloadAt(1));
    const QByteArray measured = PayloadMid(2, 4);
    if (measured == QByteArray(4, char(0x80))) {
        Online = false;
        return;
    }
    Online = true;
    StandByVoltage = MonitorVoltage(SupplyMeasurement(measured.at(0), measured.at(1)), 18.2L, 1.8L);
    WorkVoltage = MonitorVoltage(SupplyMeasurement(measured.at(2), measured.at(3)), 17.5L, 1.7L);
    if (StandByVoltage < WorkVoltage)
        WorkVoltage = StandByVoltage - 0.5;
}
