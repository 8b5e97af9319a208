#pragma once
// Small field codecs shared by the command classes of every family.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Offset byte: 0x30 + value, modulo 256.
char OffsetByte(qint32 value);
// The value an offset byte carries: byte - 0x30, modulo 256.
int OffsetValue(char byte);

// Removes blanks and control characters at both ends; the device pads its fixed-width
// texts with them.
QString TrimBlanks(const QString &text);
// A fixed-width code-page text field, without its padding.
QString TrimmedAnsiText(const QByteArray &bytes);

// A 10-bit supply-voltage measurement from its two bytes: (high AND 7) * 128 + (low AND 0x7F).
int SupplyMeasurement(char high, char low);
// Volts per step of a supply measurement (57/2048).
inline constexpr long double VoltsPerStep = 0.02783203125L;

// The fixed filler byte of the parameter payloads.
inline constexpr char FillerByte = char(0xA1);

// A count, position or timing in packed digits; EConvertError when the bytes are not
// packed digits.
qint32 PackedNumber(const QByteArray &bytes);

// Text of decimal digits only, read as a number; anything else (empty, signs, blanks,
// more than 18 digits) throws EConvertError.
qint64 DecimalNumber(const QString &text);
