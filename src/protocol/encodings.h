#pragma once
// Number and text encodings used on the bus. Every encoded byte stays at or above 0x30
// so that numbers never collide with the frame delimiters 0x02 and 0x03.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <stdexcept>

// Raised when bytes or text do not hold the number they should.
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Decimal text of value, padded on the left with '0' up to width; never cut.
QString IntToZeroStr(qint32 value, int width);
QByteArray IntToZeroAnsiStr(qint32 value, int width);

// byteCount bytes of packed digits (two decimal digits a byte, 0x30 + tens*16 + units).
// A value with more than 2*byteCount digits keeps its last 2*byteCount digits, so the
// result is never longer than byteCount. A negative value has no form: EConvertError.
QByteArray IntToPackedDigits(qint64 value, int byteCount);

// Each byte minus 0x30 as two upper-case hex digits: "16777215" for 46 A7 A2 45.
QByteArray PackedDigitsToText(const QByteArray &bytes);

// The packed digits read as a decimal number; EConvertError when a byte's halves are
// not decimal digits or there are no bytes.
qint64 PackedDigitsToInt(const QByteArray &bytes);

// Two upper-case hex digits per byte, no separators.
QByteArray BytesToHex(const QByteArray &bytes);

// Milliseconds from startTick to now, modulo 2^32 (safe across the tick's wrap-around).
quint32 TickDiff(quint32 startTick);

// value rounded to 'decimals' decimals, half away from zero, over 18 significant digits.
double RoundDecimals(int decimals, long double value);
