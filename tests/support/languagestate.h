#pragma once
// Puts the program-wide language state back to a fresh start under a given user locale.

#include <QLocale>
#include <QString>

// QLocale default = locale, registry rebuilt from it, catalogue back to English, AppPath =
// folder.
void ResetLanguageState(const QLocale &locale, const QString &folder);
