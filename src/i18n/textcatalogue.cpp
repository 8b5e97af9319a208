#include "i18n/textcatalogue.h"

#include "i18n/languages.h"
#include "i18n/qttranslations.h"
#include "i18n/textcatalogueentries.h"

#include <QHash>
#include <QLoggingCategory>

#include <vector>

namespace {
Q_LOGGING_CATEGORY(textCatalogueLog, "vql.i18n")

struct TCatalogue
{
    QHash<QString, qsizetype> IndexByKey;
    std::vector<QString> Texts;

    TCatalogue()
    {
        const auto entries = TextCatalogueEntries();
        Texts.reserve(entries.size());
        for (const TTextCatalogueEntry &entry : entries) {
            IndexByKey.insert(QString::fromUtf16(entry.Key), qsizetype(Texts.size()));
            Texts.push_back(QString::fromUtf16(entry.EnglishDefault));
        }
    }

    qsizetype IndexOf(QStringView key) const
    {
        return IndexByKey.value(key.toString(), -1);
    }
};

TCatalogue &Catalogue()
{
    static TCatalogue catalogue;
    return catalogue;
}
}

const QString &Text(QStringView key)
{
    static const QString none;
    TCatalogue &catalogue = Catalogue();
    const qsizetype index = catalogue.IndexOf(key);
    if (index < 0) {
        qCWarning(textCatalogueLog) << "unknown text key" << key;
        return none;
    }
    return catalogue.Texts[std::size_t(index)];
}

bool IsTextKey(QStringView key)
{
    return Catalogue().IndexOf(key) >= 0;
}

QStringList TextKeys()
{
    QStringList keys;
    for (const TTextCatalogueEntry &entry : TextCatalogueEntries())
        keys.append(QString::fromUtf16(entry.Key));
    return keys;
}

QString EnglishText(QStringView key)
{
    const qsizetype index = Catalogue().IndexOf(key);
    if (index < 0)
        return {};
    return QString::fromUtf16(TextCatalogueEntries()[std::size_t(index)].EnglishDefault);
}

void LoadLanguageTexts()
{
    TCatalogue &catalogue = Catalogue();
    const auto entries = TextCatalogueEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        catalogue.Texts[i] = LanguageStrings.Value(QString::fromUtf16(entries[i].Key)).value_or(QString());
    // Qt's own texts (message-box buttons, file and print dialogs) follow the program's.
    InstallQtTranslations(GetLanguageCode());
}

void ResetTextsToEnglish()
{
    TCatalogue &catalogue = Catalogue();
    const auto entries = TextCatalogueEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        catalogue.Texts[i] = QString::fromUtf16(entries[i].EnglishDefault);
    InstallQtTranslations(QStringLiteral("ENU"));
}
