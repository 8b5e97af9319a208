/*
 * Renders a double through a picture format. FormatNumber picks the section for the value's sign,
 * ReadPicture turns it into digit counts and literal text, and RenderNumber rounds the absolute
 * value, trims its decimals, pads its integer part and groups it.
 */
#include "griddata/numberformat.h"

#include <QStringList>

#include <cmath>

namespace {
// The format's sections; a ';' inside quotes does not split.
QStringList SplitSections(const QString &format)
{
    // Starts with one empty section, so an empty format still yields a first section; quote
    // characters stay in the text for ReadPicture.
    QStringList sections(1);
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

// IntegerZeros counts '0' before the point, DecimalDigits counts all digit places after it, and
// DecimalZeros is the position of the last '0' after it.
struct TPicture
{
    QString Before;
    QString After;
    int IntegerZeros = 0;
    int DecimalZeros = 0;
    int DecimalDigits = 0;
    bool HasDigits = false;
    bool Grouped = false;
};

TPicture ReadPicture(const QString &section)
{
    TPicture picture;
    bool inDecimals = false;
    QChar quote;
    for (QChar c : section) {
        // Literal text before the first digit goes to Before; anything after it, even between
        // digits, goes to After.
        QString &literal = picture.HasDigits ? picture.After : picture.Before;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal.append(c);
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            picture.HasDigits = true;
            if (inDecimals) {
                ++picture.DecimalDigits;
                if (c == u'0')
                    picture.DecimalZeros = picture.DecimalDigits;
            } else if (c == u'0') {
                ++picture.IntegerZeros;
            }
        } else if (c == u'.' && !inDecimals) {
            inDecimals = true;
        } else if (c == u',') {
            picture.Grouped = true;
        } else {
            literal.append(c);
        }
    }
    return picture;
}

QString GroupThousands(const QString &digits)
{
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        // Example: "1234567" has size 7, so commas go before indexes 1 and 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped.append(u',');
        grouped.append(digits[i]);
    }
    return grouped;
}

QString RenderNumber(const TPicture &picture, double magnitude)
{
    // Rounds to DecimalDigits, then drops trailing zeros beyond DecimalZeros. With "#.0#", 2.50
    // gives "2.50", then decimals "5", then "2.5".
    QString text = QString::number(magnitude, 'f', picture.DecimalDigits);
    QString integerPart = text.section(u'.', 0, 0);
    QString decimals = text.section(u'.', 1, 1);
    while (decimals.size() > picture.DecimalZeros && decimals.endsWith(u'0'))
        decimals.chop(1);
    if (integerPart == u"0" && picture.IntegerZeros == 0)
        integerPart.clear();
    while (integerPart.size() < picture.IntegerZeros)
        integerPart.prepend(u'0');
    if (picture.Grouped)
        integerPart = GroupThousands(integerPart);
    return decimals.isEmpty() ? integerPart : integerPart + u'.' + decimals;
}
} // namespace

QString FormatNumber(const QString &format, double value)
{
    const QStringList sections = SplitSections(format);
    QString section = sections[0];
    bool showSign = value < 0;
    // A negative or zero section applies only when present and non-empty; the negative one is
    // shown without a sign.
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        showSign = false;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    const TPicture picture = ReadPicture(section);
    // A section without digit placeholders gives only its leading literal text.
    if (!picture.HasDigits)
        return picture.Before;
    const QString number = RenderNumber(picture, std::fabs(value));
    return (showSign ? QStringLiteral("-") : QString()) + picture.Before + number + picture.After;
}
