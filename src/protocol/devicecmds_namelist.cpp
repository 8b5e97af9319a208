#include "protocol/devicecmds_namelist.h"

#include "core/ansicodepage.h"
#include "protocol/cmdfields.h"
#include "protocol/encodings.h"

void TDeviceCmd_33_S::DoPacking()
{
    if (MapType.size() < 10)
        MapType += QString(10 - MapType.size(), u'#');
    QByteArray data(1, ParamVer);
    data += FrameType;
    switch (FrameType) {
    case ListType::ProjectName:
        data += TextToAnsi(ProjectName);
        break;
    case ListType::DeviceName:
        data += TextToAnsi(DeviceName);
        break;
    case ListType::ButtonMap:
        data += TextToAnsi(MapType);
        data += TextToAnsi(MapStr);
        break;
    default:
        data += IntToPackedDigits(NameListAddr, 2);
        data += NameStr;
        break;
    }
    CmdData = data;
}

void TDeviceCmd_34_S::DoPacking()
{
    CmdData = QByteArray(1, ParamVer) + ReadType;
}

void TDeviceCmd_34_R::DoParse()
{
    ParamVer = PayloadAt(0);
    RetCount = PackedNumber(PayloadMid(2, 2));
}

void TDeviceCmd_36_S::DoPacking()
{
    QByteArray data(1, ParamVer);
    data += FrameType;
    if (quint8(FrameType) < quint8(ListType::NameList))
        data += QByteArray(2, FillerByte);
    else
        data += IntToPackedDigits(ReadIndex, 2);
    CmdData = data;
}

void TDeviceCmd_36_R::DoParse()
{
    ParamVer = PayloadAt(0);
    FrameType = PayloadAt(1);
    switch (FrameType) {
    case ListType::ProjectName:
        ProjectName = AnsiToText(CmdData.mid(2));
        break;
    case ListType::DeviceName:
        DeviceName = AnsiToText(CmdData.mid(2));
        break;
    case ListType::NameList:
        NameListAddr = quint8(PackedDigitsToInt(PayloadMid(2, 2)));
        NameStr = CmdData.mid(4);
        break;
    case ListType::Tones:
        Tone = PackedNumber(PayloadMid(2, 2));
        RetStr = TrimmedAnsiText(PayloadMid(4, 16));
        break;
    case ListType::Languages:
        Language = PackedNumber(PayloadMid(2, 2));
        RetStr = TrimmedAnsiText(PayloadMid(4, 16));
        break;
    default:
        break;
    }
}

void TDeviceCmd_82_S::DoPacking()
{
    QByteArray data(1, ParamVer);
    data += IntToPackedDigits(StartPos, 2);
    data += OffsetByte(qint32(Items.size()));
    for (const TCallTableItem &item : Items)
        data += item.GetPack();
    CmdData = data;
}

void TDeviceCmd_82_S::AddItem(const QString &userCode, const QString &roomAddr)
{
    Items.emplace_back(userCode, roomAddr);
}

void TDeviceCmd_83_S::DoPacking()
{
    CmdData = QByteArray(1, ParamVer) + IntToPackedDigits(StartPos, 2);
}

void TDeviceCmd_83_R::DoParse()
{
    ParamVer = PayloadAt(0);
    StartPos = PackedNumber(PayloadMid(1, 2));
    Items.clear();
    const int count = quint8(PayloadAt(3)) - 0x30; // a byte at or below "0" means no items
    for (int i = 0; i < count; ++i) {
        const int offset = 4 + TCallTableItem::PackSize * i;
        if (offset + TCallTableItem::PackSize > CmdData.size())
            break;
        TCallTableItem item;
        item.SetPack(CmdData.mid(offset, TCallTableItem::PackSize));
        Items.push_back(std::move(item));
    }
}

void TDeviceCmd_84_R::DoParse()
{
    ParamVer = PayloadAt(0);
    TableCount = PackedNumber(PayloadMid(1, 2));
}
