#include "i18n/qttranslations.h"

#include "core/apppath.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace {
// Which file Qt's texts came from; off unless asked for (QT_LOGGING_RULES="vql.i18n.qt.info=true").
Q_LOGGING_CATEGORY(qtTranslationLog, "vql.i18n.qt", QtWarningMsg)

struct TQtTranslationName
{
    const char *LanguageCode;
    const char *QtName;
};

// Qt ships Brazilian Portuguese only; it is nearer to the menu's Portuguese than English.
constexpr TQtTranslationName QtTranslationNames[] = {
    {"DEU", "de"}, {"FRA", "fr"}, {"ITA", "it"}, {"ESP", "es"}, {"PTG", "pt_BR"},
    {"RUS", "ru"}, {"TRK", "tr"}, {"SKY", "sk"}, {"CSY", "cs"},
};

struct TInstalledTranslation
{
    QString Name;
    std::unique_ptr<QTranslator> Translator;
};

TInstalledTranslation &Installed()
{
    static TInstalledTranslation installed;
    return installed;
}

// Qt's own folder first (the distribution's package), then the program's data folder (a
// copy that brings its own).
std::unique_ptr<QTranslator> LoadTranslator(const QString &name)
{
    auto translator = std::make_unique<QTranslator>();
    for (const QString &folder : QStringList{QLibraryInfo::path(QLibraryInfo::TranslationsPath), AppPath() + QStringLiteral("translations")})
        if (translator->load(QStringLiteral("qtbase_") + name, folder))
            return translator;
    return nullptr;
}

}

QString QtTranslationName(const QString &languageCode)
{
    for (const TQtTranslationName &entry : QtTranslationNames)
        if (languageCode.compare(QLatin1String(entry.LanguageCode), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(entry.QtName);
    return {};
}

bool InstallQtTranslations(const QString &languageCode)
{
    TInstalledTranslation &installed = Installed();
    const QString name = QtTranslationName(languageCode);
    if (name == installed.Name && (name.isEmpty() || installed.Translator))
        return !name.isEmpty();
    // The old one goes first: with both installed, the newer would win only where it has
    // a text of its own.
    installed.Translator.reset();
    installed.Name = name;
    if (name.isEmpty() || !QCoreApplication::instance())
        return false;
    installed.Translator = LoadTranslator(name);
    if (!installed.Translator) {
        qCWarning(qtTranslationLog) << "no Qt translation qtbase_" + name << "in"
                                    << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        return false;
    }
    qCInfo(qtTranslationLog) << "Qt's own texts from" << installed.Translator->filePath();
    QCoreApplication::installTranslator(installed.Translator.get());
    return true;
}
