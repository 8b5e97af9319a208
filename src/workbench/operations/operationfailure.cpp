#include "workbench/operations/operationfailure.h"

#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

#include <QDir>

QString SafetyCopyText(const QString &path, bool names, const TSafetyCopyWords &words)
{
    return FillPlaceholders(Text(QStringView(names ? words.Names : words.Cards)), {QDir::toNativeSeparators(path)});
}

QString FailureText(const EOperationFailure &failure, const TSafetyCopyWords &words)
{
    QString text = failure.Values().isEmpty() ? Text(failure.Key()) : FillPlaceholders(Text(failure.Key()), failure.Values());
    if (failure.Code())
        text += QStringLiteral(" Code:") + QStringLiteral("%1").arg(*failure.Code(), 2, 16, QLatin1Char('0')).toUpper();
    if (!failure.NamedKeys().isEmpty()) {
        QStringList names;
        for (const QString &key : failure.NamedKeys())
            names.append(Text(key));
        text += u'\n' + names.join(QStringLiteral(", "));
    }
    for (const QString &line : failure.Lines())
        text += u'\n' + line;
    if (!failure.SafetyCopy().isEmpty())
        text += u'\n' + SafetyCopyText(failure.SafetyCopy(), failure.SafetyCopyOfNames(), words);
    return text;
}
