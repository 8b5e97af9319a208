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
