#include "support/programstate.h"

#include "core/ansicodepage.h"
#include "core/apppath.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "settings/settings.h"

void ResetProgramState(const QString &folder, const QLocale &locale)
{
    QLocale::setDefault(locale);
    SetAppPath(folder);
    InitLanguageRegistry();
    ResetTextsToEnglish();
    SetAnsiCodePage(AnsiCodePageForLocale(locale));
    ComPortNum = DefaultComPortNum;
    ComBaudRate = BusBaudRate;
}
