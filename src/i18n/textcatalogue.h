#pragma once
// Every text the program shows, one per key, filled from the loaded language file.
//
// Windows read a text by its key, spelled as in the language files:
//     label->setText(Text(u"Label_PModel"));
// Controls whose object name equals their key can be filled in a loop with
// Text(control->objectName()). The texts start as the English defaults; LoadLanguageTexts
// replaces all of them at once. Read on the UI thread only.

#include <QString>
#include <QStringList>
#include <QStringView>

// The current text of a key (case-sensitive, "APP_Uploading " with its blank). An unknown
// key is a programming error: it is logged and gives an empty text.
const QString &Text(QStringView key);

bool IsTextKey(QStringView key);

// Every key of the catalogue, in catalogue order.
QStringList TextKeys();

// The English default of a key; empty for an unknown key.
QString EnglishText(QStringView key);

// Assigns every text from LanguageStrings; a key the file lacks gives an empty text.
void LoadLanguageTexts();

// Puts the English defaults back (the state before any language file was loaded).
void ResetTextsToEnglish();
