#include "workbench/operations/namelistrecord.h"

#include "core/ansicodepage.h"
#include "protocol/cmdfields.h"
#include "protocol/encodings.h"

#include <algorithm>

namespace NameListRecord {

namespace {

constexpr int NumberWidth = 3; // room address, router and gateway in the 16-bit layout

// A text longer than its field is refused rather than cut: the station would show
// another name than the one the installer typed.
QString Padded(const QString &text, int width)
{
    if (text.size() > width)
        throw EConvertError("name-list text longer than its field");
    return (text + QString(width, u' ')).left(width);
}

QByteArray PaddedAnsi(const QString &text, int width)
{
    const QByteArray bytes = TextToAnsi(text);
    if (bytes.size() > width)
        throw EConvertError("name-list text longer than its field");
    return bytes + QByteArray(width - bytes.size(), ' ');
}

QString FromUtf16Le(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8))));
    return text;
}

qint32 DecimalField(const QString &text)
{
    return qint32(DecimalNumber(text));
}

// A number wider than its field would shift every later field of the record.
qint32 Fitting(qint32 value, qint32 max)
{
    if (value < 0 || value > max)
        throw EConvertError("name-list number out of its field");
    return value;
}

[[noreturn]] void TooShort()
{
    throw EConvertError("name-list record too short");
}

}

QByteArray WideBytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar ch : text) {
        bytes.append(char(ch.unicode() & 0xFF));
        bytes.append(char(ch.unicode() >> 8));
    }
    return bytes;
}

QString MirrorName(const QString &paddedName)
{
    QString mirrored = paddedName;
    std::reverse(mirrored.begin(), mirrored.end());
    return mirrored;
}

QByteArray Encode(const TNameListItem &entry, char paramVer, bool mirrorName)
{
    if (paramVer == '0') {
        QByteArray record;
        record.append(OffsetByte(Fitting(entry.RoomAddr, 0xFF - 0x30)));
        record.append(PaddedAnsi(entry.UserCode, UserCodeWidth));
        record.append(PaddedAnsi(entry.OwnerName, OwnerNameWidth));
        record.append(OffsetByte(Fitting(entry.RouterID, 0xFF - 0x30)));
        record.append(IntToPackedDigits(Fitting(entry.GatewayID, 9999), 2));
        return record;
    }
    QString name = Padded(entry.OwnerName, OwnerNameWidth);
    if (mirrorName)
        name = MirrorName(name);
    constexpr qint32 widest = 999;
    return WideBytes(IntToZeroStr(Fitting(entry.RoomAddr, widest), NumberWidth) + Padded(entry.UserCode, UserCodeWidth)
                     + name + IntToZeroStr(Fitting(entry.RouterID, widest), NumberWidth)
                     + IntToZeroStr(Fitting(entry.GatewayID, widest), NumberWidth));
}

TNameListItem Decode(const QByteArray &record, char paramVer)
{
    TNameListItem entry;
    if (paramVer == '0') {
        // Numbers from their bytes: an address byte such as 0x80 would become another
        // character in many code pages, and a double-byte code page would shift the texts.
        if (record.size() < Version0Size)
            TooShort();
        entry.RoomAddr = OffsetValue(record[0]);
        entry.UserCode = AnsiToText(record.mid(1, UserCodeWidth)).trimmed();
        entry.OwnerName = AnsiToText(record.mid(1 + UserCodeWidth, OwnerNameWidth)).trimmed();
        entry.RouterID = OffsetValue(record[29]);
        entry.GatewayID = qint32(PackedDigitsToInt(record.mid(30, 2)));
        return entry;
    }
    if (record.size() < WideSize)
        TooShort();
    const QString text = FromUtf16Le(record.left(WideSize));
    entry.RoomAddr = DecimalField(text.mid(0, NumberWidth));
    entry.UserCode = text.mid(NumberWidth, UserCodeWidth);
    entry.OwnerName = text.mid(NumberWidth + UserCodeWidth, OwnerNameWidth);
    entry.RouterID = DecimalField(text.mid(31, NumberWidth));
    entry.GatewayID = DecimalField(text.mid(34, NumberWidth));
    return entry;
}

}
