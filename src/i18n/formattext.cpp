#include "i18n/formattext.h"

QString FormatText(const QString &text, int value)
{
    const QString number = QString::number(value);
    QString result;
    result.reserve(text.size() + number.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'%' && i + 1 < text.size() && text.at(i + 1) == u'd') {
            result += number;
            ++i;
        } else {
            result += text.at(i);
        }
    }
    return result;
}

QString FillPlaceholders(const QString &text, const QStringList &values)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'%' && i + 1 < text.size()) {
            const char16_t digit = text.at(i + 1).unicode();
            const int number = digit - u'0';
            if (digit >= u'1' && digit <= u'9' && number <= values.size()) {
                result += values.at(number - 1);
                ++i;
                continue;
            }
        }
        result += text.at(i);
    }
    return result;
}
