#pragma once
// Text forms of the typed values held by the in-memory tables. Parsing is strict: a text
// either is a value of the type or is refused, never half read.

#include <QString>
#include <QTime>
#include <QVariant>
#include <QtGlobal>

// An optional sign and decimal digits, blanks around them allowed.
bool ParseWholeNumber(const QString &text, qint64 &value);
// A whole number held by a variant: an integer, a float without fraction, or whole-number
// text. False for anything else, also for a number beyond 64 bits.
bool VariantToWholeNumber(const QVariant &value, qint64 &number);
// A decimal number with '.' as separator, optionally with an exponent.
bool ParseFloatText(const QString &text, double &value);
// "True"/"False" in any case, or "1"/"0".
bool ParseBooleanText(const QString &text, bool &value);
// "h:mm", "h:mm:ss" or "h:mm:ss.zzz".
bool ParseTimeText(const QString &text, QTime &value);

// Up to 15 significant digits, no trailing zeros: 12.5, 12, 0.3.
QString FloatText(double value);
// 24-hour time with seconds: 09:05:07.
QString TimeText(const QTime &value);
QString BooleanText(bool value);

// Removes the trailing spaces and control characters.
QString TrimRightBlanks(const QString &text);
// True when the text holds nothing but spaces and control characters.
bool IsBlank(const QString &text);
