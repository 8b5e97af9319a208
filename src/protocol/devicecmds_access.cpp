#include "protocol/devicecmds_access.h"

#include "protocol/cmdfields.h"
#include "protocol/encodings.h"

#include <algorithm>

namespace {
// The number the device stores in an empty card or master-card slot.
const QByteArray EmptyCardSlot = "16777215";
// The room value on the wire for room 0; room 32 travels as 0.
constexpr int RoomZeroValue = 0x99;

int PackedCount(qint32 cardCount)
{
    return std::clamp(cardCount, 0, MaxCardsPerCmd);
}

QByteArray PackCardNo(const QString &cardNo)
{
    const qint64 value = DecimalNumber(cardNo);
    if (value > 99999999)
        throw EConvertError("'" + cardNo.toStdString() + "' has more than 8 digits");
    return IntToPackedDigits(value, 4);
}

// The 16-bit room value as four hex digits, each pair sent as its value + 0x30.
QByteArray PackRoomNo(const QString &roomNo)
{
    qint64 value = DecimalNumber(roomNo);
    if (value == 32)
        value = 0;
    else if (value == 0)
        value = RoomZeroValue;
    if (value > 0xFFFF)
        throw EConvertError("'" + roomNo.toStdString() + "' is not a room number");
    return QByteArray(1, OffsetByte(qint32(value >> 8))) + OffsetByte(qint32(value & 0xFF));
}

QString UnpackRoomNo(char high, char low)
{
    int value = OffsetValue(high) * 256 + OffsetValue(low);
    if (value == 0)
        value = 32;
    else if (value == RoomZeroValue)
        value = 0;
    return IntToZeroStr(value, 2);
}

// Card bytes are read as packed-digit text, which never fails: bytes that are not packed
// digits give hexadecimal letters.
QString MasterCard(const QByteArray &bytes)
{
    const QByteArray text = PackedDigitsToText(bytes);
    return QString::fromLatin1(text == EmptyCardSlot ? QByteArray("00000000") : text);
}
}

QByteArray PackCardRooms(char paramVer, qint32 cardCount, const TCardTexts &cardNos, const TCardTexts &roomNos)
{
    const int count = PackedCount(cardCount);
    QByteArray data(1, paramVer);
    data += OffsetByte(count);
    for (int i = 0; i < count; ++i)
        data += PackCardNo(cardNos[i]) + PackRoomNo(roomNos[i]);
    return data;
}

void TDeviceCmd_C0_R::DoParse()
{
    ParamVer = PayloadAt(0);
    HaveAccess = PayloadAt(1) == '1';
    CardCount = PackedNumber(PayloadMid(2, 2));
    MCard_Add = MasterCard(PayloadMid(4, 4));
    MCard_Del = MasterCard(PayloadMid(8, 4));
}

void TDeviceCmd_C1_S::DoPacking()
{
    CmdData = QByteArray(1, ParamVer) + OffsetByte(FrameNo);
}

void TDeviceCmd_C1_R::DoParse()
{
    constexpr int lastFrame = 66;
    constexpr int lastFrameCards = 10;
    constexpr int entrySize = 6;
    CardCount = 0;
    ParamVer = PayloadAt(0);
    FrameNo = OffsetValue(PayloadAt(2));
    int entries = (CmdData.size() - 3) / entrySize;
    if (FrameNo == lastFrame)
        entries = std::min(entries, lastFrameCards);
    for (int i = 0; i < entries && CardCount < MaxCardsPerCmd; ++i) {
        const int offset = 3 + entrySize * i;
        const quint8 roomHigh = quint8(CmdData.at(offset + 4));
        const quint8 roomLow = quint8(CmdData.at(offset + 5));
        if (roomHigh == 0xFF && (roomLow == 0xFF || roomLow == 0xFE))
            continue;
        const QByteArray card = PackedDigitsToText(CmdData.mid(offset, 4));
        if (card == EmptyCardSlot)
            continue;
        FCardNos[CardCount] = QString::fromLatin1(card);
        FRoomNos[CardCount] = UnpackRoomNo(char(roomHigh), char(roomLow));
        ++CardCount;
    }
}

std::vector<TCardEntry> TDeviceCmd_C1_R::Cards() const
{
    std::vector<TCardEntry> cards;
    for (int i = 0; i < PackedCount(CardCount); ++i)
        cards.push_back({FCardNos[i], FRoomNos[i]});
    return cards;
}

void TDeviceCmd_C3_S::DoPacking()
{
    const int count = PackedCount(CardCount);
    QByteArray data(1, ParamVer);
    data += OffsetByte(count);
    for (int i = 0; i < count; ++i)
        data += PackCardNo(FCardNos[i]);
    CmdData = data;
}

void TDeviceCmd_C3_S::AddCard(const QString &cardNo)
{
    if (CardCount < 0 || CardCount >= MaxCardsPerCmd)
        return;
    FCardNos[CardCount++] = cardNo;
}

void TDeviceCmd_C5_S::DoPacking()
{
    CmdData = QByteArray(1, ParamVer) + PackCardNo(MCard_Add);
}

void TDeviceCmd_C6_S::DoPacking()
{
    CmdData = QByteArray(1, ParamVer) + PackCardNo(MCard_Del);
}

void TDeviceCmd_C8_R::DoParse()
{
    ParamVer = PayloadAt(0);
    const QByteArray card = PackedDigitsToText(PayloadMid(1, 4));
    CardNo = card == EmptyCardSlot ? QString() : QString::fromLatin1(card);
}
