#include "support/languagestate.h"

#include "core/apppath.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"

void ResetLanguageState(const QLocale &locale, const QString &folder)
{
    QLocale::setDefault(locale);
    SetAppPath(folder);
    InitLanguageRegistry();
    ResetTextsToEnglish();
}
