/*
 * Converts between the tables' typed values and their text forms. The parsers are strict and
 * return false instead of reading part of a text; the formatters turn floats, times and booleans
 * into fixed forms. The whole-number parser checks every character itself before it hands the text
 * to Qt's conversion. The variant conversion sends strings to that parser and keeps floats and
 * unsigned integers within the signed 64-bit range. Any character at or below the space counts as
 * blank.
 */
#include "griddata/valueconvert.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {
bool IsBlankChar(QChar c)
{
    // Space and every control code below it count as blank, including tab and newline; a
    // non-breaking space or other Unicode spaces do not.
    return c.unicode() <= u' ';
}
} // namespace

bool ParseWholeNumber(const QString &text, qint64 &value)
{
    const QString trimmed = text.trimmed();
    int start = 0;
    if (trimmed.startsWith(u'+') || trimmed.startsWith(u'-'))
        start = 1;
    // A lone sign leaves nothing after start, so "+" and "-" are refused, and so is empty text,
    // where the size 0 equals start 0.
    if (trimmed.size() == start)
        return false;
    // Only ASCII digits may follow the sign, so "1 2" or "1e3" fails before any conversion.
    for (int i = start; i < trimmed.size(); ++i) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9')
            return false;
    }
    bool ok = false;
    // Still needed for overflow: a string of twenty digits passes the scan, but toLongLong sets ok
    // to false.
    value = trimmed.toLongLong(&ok);
    return ok;
}

bool VariantToWholeNumber(const QVariant &value, qint64 &number)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return ParseWholeNumber(value.toString(), number);
    case QMetaType::Double:
    case QMetaType::Float: {
        const double real = value.toDouble();
        // 2^63 is exactly representable; anything from there on does not fit.
        if (!std::isfinite(real) || std::trunc(real) != real || std::fabs(real) >= 9223372036854775808.0)
            return false;
        // Reached only for whole values in range: 3.0 passes, while 3.5 fails because trunc gives
        // 3.0.
        number = qint64(real);
        return true;
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long: {
        bool ok = false;
        // A bool converts to 1 or 0.
        number = value.toLongLong(&ok);
        return ok;
    }
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const qulonglong unsignedNumber = value.toULongLong();
        // Values above the signed maximum are refused rather than wrapped to a negative number.
        if (unsignedNumber > qulonglong(std::numeric_limits<qint64>::max()))
            return false;
        number = qint64(unsignedNumber);
        return true;
    }
    default:
        return false;
    }
}

bool ParseFloatText(const QString &text, double &value)
{
    bool ok = false;
    // The C locale fixes '.' as the decimal separator whatever the user's locale is.
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The finiteness check keeps infinities and NaN out even when the conversion reports success.
    return ok && std::isfinite(value);
}

bool ParseBooleanText(const QString &text, bool &value)
{
    const QString word = text.trimmed();
    if (word.compare(u"true", Qt::CaseInsensitive) == 0 || word == u"1") {
        value = true;
        return true;
    }
    if (word.compare(u"false", Qt::CaseInsensitive) == 0 || word == u"0") {
        value = false;
        return true;
    }
    return false;
}

bool ParseTimeText(const QString &text, QTime &value)
{
    const QString trimmed = text.trimmed();
    // The first format that yields a valid time wins; H takes one or two hour digits, so "9:05"
    // and "09:05" both read.
    for (const char *format : {"H:mm:ss.zzz", "H:mm:ss", "H:mm"}) {
        value = QTime::fromString(trimmed, QString::fromLatin1(format));
        if (value.isValid())
            return true;
    }
    return false;
}

QString FloatText(double value)
{
    // 'g' with precision 15 drops trailing zeros and switches to exponent form for very large or
    // very small magnitudes.
    return QString::number(value, 'g', 15);
}

QString TimeText(const QTime &value)
{
    // Milliseconds are dropped, so a time read from "9:05:07.250" prints as 09:05:07.
    return value.toString(u"HH:mm:ss");
}

QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString TrimRightBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && IsBlankChar(text[end - 1]))
        --end;
    // When every character is blank, end reaches 0 and the result is empty, which IsBlank relies
    // on.
    return text.left(end);
}

bool IsBlank(const QString &text)
{
    return TrimRightBlanks(text).isEmpty();
}
