#include "protocol/cmdfields.h"

#include "core/ansicodepage.h"
#include "protocol/encodings.h"

char OffsetByte(qint32 value)
{
    // Unsigned arithmetic: any value wraps into one byte without overflow.
    return char(quint8(quint32(value) + 0x30u));
}

int OffsetValue(char byte)
{
    return quint8(quint8(byte) - 0x30u);
}

QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= u' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

QString TrimmedAnsiText(const QByteArray &bytes)
{
    return TrimBlanks(AnsiToText(bytes));
}

int SupplyMeasurement(char high, char low)
{
    return (quint8(high) & 0x07) * 128 + (quint8(low) & 0x7F);
}

qint32 PackedNumber(const QByteArray &bytes)
{
    return qint32(PackedDigitsToInt(bytes));
}

qint64 DecimalNumber(const QString &text)
{
    bool ok = !text.isEmpty() && text.size() <= 18;
    for (QChar c : text)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw EConvertError("'" + text.toStdString() + "' is not a valid integer value");
    return text.toLongLong();
}
