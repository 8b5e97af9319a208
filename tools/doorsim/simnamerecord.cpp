/*
 * Converts name-list entries to and from the door station's record bytes in one of two layouts
 * chosen by paramVer. Version '0' writes room and router as offset bytes, the gateway as two
 * packed digits and both texts as Latin-1. Any other version writes all five fields as UTF-16
 * text, with the numbers as three zero-padded decimal digits. Decoding checks the exact length
 * first and then the number fields, and keeps texts with their padding. An encode then decode
 * therefore returns texts cut and padded to their field widths, not the originals.
 */
#include "simnamerecord.h"

#include "simwire.h"

namespace DoorSim {

namespace {

// 1 room byte + 8 user code + 20 owner name + 1 router byte + 2 gateway digits = 32.
constexpr int V0RecordSize = 32;
// 3 + 8 + 20 + 3 + 3 = 37 characters at 2 bytes each = 74.
constexpr int WideRecordSize = 74;

QString Fit(const QString &text, int width)
{
    // Truncation is on, so the result is exactly width characters: "abc" at width 8 becomes "abc"
    // and five spaces, and a 9-character text loses its last character.
    return text.leftJustified(width, u' ', true);
}

// One 16-bit code unit per QChar, low byte first; a character outside the BMP goes out as its two
// surrogate units.
QByteArray ToUtf16Le(const QString &text)
{
    QByteArray bytes;
    for (QChar ch : text) {
        bytes.append(char(ch.unicode() & 0xFF));
        bytes.append(char(ch.unicode() >> 8));
    }
    return bytes;
}

QString FromUtf16Le(const QByteArray &bytes)
{
    QString text;
    // The loop stops before an odd trailing byte, which is dropped.
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8))));
    return text;
}

std::optional<int> DecimalField(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

}

QByteArray EncodeNameRecord(const TSimNameEntry &entry, char paramVer)
{
    if (paramVer == '0') {
        QByteArray record;
        record.append(OffsetByte(entry.RoomAddr));
        record.append(Fit(entry.UserCode, 8).toLatin1());
        record.append(Fit(entry.OwnerName, 20).toLatin1());
        record.append(OffsetByte(entry.RouterID));
        record.append(PackDigits(quint32(entry.GatewayID), 2));
        return record;
    }
    // The field width pads but never cuts, so only numbers 0 to 999 keep the text at 37 characters
    // and the record at 74 bytes.
    const QString text = QStringLiteral("%1").arg(entry.RoomAddr, 3, 10, QChar(u'0'))
                         + Fit(entry.UserCode, 8) + Fit(entry.OwnerName, 20)
                         + QStringLiteral("%1").arg(entry.RouterID, 3, 10, QChar(u'0'))
                         + QStringLiteral("%1").arg(entry.GatewayID, 3, 10, QChar(u'0'));
    return ToUtf16Le(text);
}

std::optional<TSimNameEntry> DecodeNameRecord(const QByteArray &record, char paramVer)
{
    TSimNameEntry entry;
    if (paramVer == '0') {
        if (record.size() != V0RecordSize)
            return std::nullopt;
        // The gateway digits sit in the last two bytes, 30 and 31, after the router byte at 29.
        const auto gateway = UnpackDigits(QByteArrayView(record).sliced(30, 2));
        if (!gateway)
            return std::nullopt;
        entry.RoomAddr = FromOffsetByte(record[0]);
        entry.UserCode = QString::fromLatin1(record.mid(1, 8));
        entry.OwnerName = QString::fromLatin1(record.mid(9, 20));
        entry.RouterID = FromOffsetByte(record[29]);
        entry.GatewayID = int(*gateway);
        return entry;
    }
    if (record.size() != WideRecordSize)
        return std::nullopt;
    const QString text = FromUtf16Le(record);
    // Character offsets: room 0..2, user code 3..10, owner name 11..30, router 31..33, gateway
    // 34..36.
    const auto room = DecimalField(text.mid(0, 3));
    const auto router = DecimalField(text.mid(31, 3));
    const auto gateway = DecimalField(text.mid(34, 3));
    if (!room || !router || !gateway)
        return std::nullopt;
    entry.RoomAddr = *room;
    entry.UserCode = text.mid(3, 8);
    entry.OwnerName = text.mid(11, 20);
    entry.RouterID = *router;
    entry.GatewayID = *gateway;
    return entry;
}

}
