#pragma once
// Qt's own texts (the buttons of message boxes, the file and print dialogs) in the language
// of the program's own texts, from the translations Qt ships (qtbase_*.qm).

#include <QString>

// The name Qt's translation files carry for a language code ("DEU" gives "de", "PTG"
// "pt_BR"); empty for English and for a code Qt has no translation for.
QString QtTranslationName(const QString &languageCode);

// Installs Qt's translation for the language code in place of the one installed before; for
// English, or where no translation is found, Qt's built-in English stays. True when Qt's
// texts are now in that language.
bool InstallQtTranslations(const QString &languageCode);
