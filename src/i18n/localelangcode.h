#pragma once
// The three-letter language abbreviations a Windows PC gives its locales ("ENU", "DEU",
// "CHS", ...), which name the language files.

#include <QLocale>
#include <QString>

// The abbreviation of a locale. A language without a known abbreviation gives its
// three-letter ISO 639-2 code in upper case.
QString LocaleLangCode(const QLocale &locale);
