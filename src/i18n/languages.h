#pragma once
// The known languages, the current one, and the texts of the language file loaded last.
// Read and written on the UI thread only.

#include "i18n/languagestrings.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct TLanguageRow
{
    QString Code;        // three-letter code, upper case: names the file "Language." + Code
    QString DisplayName; // informational; a language file may rename it
};

class TLanguageList
{
public:
    TLanguageList();

    // The twelve rows in their fixed order: the ten of the registry, then "SKY" and "CSY",
    // so that the main menu's Slovak and Czech items have rows of their own.
    void Reset();

    // Row of a code, without regard to letter case; the first match wins; -1 when none.
    int IndexOf(const QString &code) const;
    int Count() const { return int(FRows.size()); }
    const TLanguageRow &Row(int index) const { return FRows.at(std::size_t(index)); }
    void SetDisplayName(int index, const QString &name) { FRows.at(std::size_t(index)).DisplayName = name; }

private:
    std::vector<TLanguageRow> FRows;
};

extern TLanguageList LanguageList;
extern int LanguageIndex;
extern TLanguageStrings LanguageStrings;

// Builds the rows again, empties LanguageStrings and takes the current language from the
// user's locale (English when the locale's language has no row). Run once at start-up,
// before anything reads the language state.
void InitLanguageRegistry();

// The abbreviation of the user's locale (QLocale(), which tests may set with setDefault).
QString GetLocaleLangCode();
// Row of the locale's language in LanguageList, or -1.
int GetDefaultLanguageIndex();
// Code of the current language; English when LanguageIndex lies outside the list.
QString GetLanguageCode();

// AppPath + "Language." + code. When no file has exactly that name, a file whose name
// differs only in letter case is used, as on the file systems the files come from.
QString LanguageFilePath(const QString &code);
bool LanguageFileExists(const QString &code);

// Loads a language file into LanguageStrings and renames the rows from its "Language" + n
// lines (a line with an empty text keeps the name). False when the file does not exist or
// cannot be read (or is far too large for a language file); nothing changes then.
bool LoadLanguageFile(const QString &path);
// The same from the file's bytes (at most a language file's size; the caller checks).
void LoadLanguageBytes(const QByteArray &bytes);
