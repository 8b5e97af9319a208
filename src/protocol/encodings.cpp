#include "protocol/encodings.h"

#include "core/tickcount.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

QString IntToZeroStr(qint32 value, int width)
{
    return QString::fromLatin1(IntToZeroAnsiStr(value, width));
}

QByteArray IntToZeroAnsiStr(qint32 value, int width)
{
    QByteArray text = QByteArray::number(value);
    if (text.size() < width)
        text.prepend(QByteArray(width - text.size(), '0'));
    return text;
}

QByteArray IntToPackedDigits(qint64 value, int byteCount)
{
    if (value < 0)
        throw EConvertError("A negative number has no packed-digit form");
    if (byteCount <= 0)
        return {};
    QByteArray digits = QByteArray::number(value);
    const int width = 2 * byteCount;
    if (digits.size() > width)
        digits = digits.right(width);
    else if (digits.size() < width)
        digits.prepend(QByteArray(width - digits.size(), '0'));
    QByteArray bytes(byteCount, '\0');
    for (int i = 0; i < byteCount; ++i)
        bytes[i] = char(0x30 + (digits[2 * i] - '0') * 16 + (digits[2 * i + 1] - '0'));
    return bytes;
}

QByteArray PackedDigitsToText(const QByteArray &bytes)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    QByteArray text;
    text.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const quint8 b = quint8(quint8(c) - 0x30);
        text.append(hexDigits[b >> 4]);
        text.append(hexDigits[b & 0x0F]);
    }
    return text;
}

qint64 PackedDigitsToInt(const QByteArray &bytes)
{
    const QByteArray text = PackedDigitsToText(bytes);
    if (text.isEmpty())
        throw EConvertError("'' is not a valid integer value");
    // Leading zeros do not count against the range of a 64-bit number.
    int first = 0;
    while (first < text.size() - 1 && text[first] == '0')
        ++first;
    bool ok = text.size() - first <= 18;
    for (char c : text)
        ok = ok && c >= '0' && c <= '9';
    if (!ok)
        throw EConvertError("'" + text.toStdString() + "' is not a valid integer value");
    return text.toLongLong();
}

QByteArray BytesToHex(const QByteArray &bytes)
{
    return bytes.toHex().toUpper();
}

quint32 TickDiff(quint32 startTick)
{
    return GetTickCount() - startTick;
}

double RoundDecimals(int decimals, long double value)
{
    if (!std::isfinite(value))
        return double(value);
    // Work on the 18 significant decimal digits, as the value would be printed.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    const std::string text(buffer);
    const bool negative = text[0] == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t ePos = text.find('e');
    std::string digits;
    for (std::size_t i = mantissaStart; i < ePos; ++i)
        if (text[i] != '.')
            digits += text[i];
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    // Digit k (0-based) of 'digits' has weight 10^(exponent - k); keep weights >= 10^-decimals.
    const int keep = exponent + decimals + 1;
    if (keep < 0)
        return negative ? -0.0 : 0.0;
    if (keep < int(digits.size())) {
        const bool roundUp = digits[std::size_t(keep)] >= '5';
        digits.resize(std::size_t(keep));
        int exp = exponent;
        if (roundUp) {
            int i = keep - 1;
            while (i >= 0 && digits[std::size_t(i)] == '9')
                digits[std::size_t(i--)] = '0';
            if (i >= 0) {
                ++digits[std::size_t(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++exp;
            }
        }
        if (digits.empty())
            return negative ? -0.0 : 0.0;
        const std::string rebuilt = (negative ? "-" : "") + digits + "e" + std::to_string(exp - int(digits.size()) + 1);
        return std::strtod(rebuilt.c_str(), nullptr);
    }
    return double(value);
}
