#include "i18n/languages.h"

#include "core/apppath.h"
#include "core/boundedread.h"
#include "i18n/localelangcode.h"
#include "i18n/textfiledecoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Far above any real language file; keeps a wrong file from filling the memory.
constexpr qint64 MaxLanguageFileSize = 4 * 1024 * 1024;

// A file in the folder of path whose name equals path's without regard to letter case.
QString FindIgnoringCase(const QString &path)
{
    if (QFileInfo(path).isFile())
        return path;
    const QFileInfo info(path);
    const QDir folder = info.dir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return {};
}
}

TLanguageList LanguageList;
int LanguageIndex = 0;
TLanguageStrings LanguageStrings;

TLanguageList::TLanguageList()
{
    Reset();
}

void TLanguageList::Reset()
{
    FRows = {
        {QStringLiteral("ENU"), QStringLiteral("English")},
        {QStringLiteral("CHS"), QStringLiteral("Chinese (Simplified)")},
        {QStringLiteral("CHT"), QStringLiteral("Chinese (Traditional)")},
        {QStringLiteral("DEU"), QStringLiteral("German")},
        {QStringLiteral("ESP"), QStringLiteral("Spanish")},
        {QStringLiteral("FRA"), QStringLiteral("Frensh")},
        {QStringLiteral("ITA"), QStringLiteral("Italian")},
        {QStringLiteral("PTG"), QStringLiteral("Portuguese")},
        {QStringLiteral("RUS"), QStringLiteral("Russian")},
        {QStringLiteral("TRK"), QStringLiteral("Turkish")},
        {QStringLiteral("SKY"), QStringLiteral("Slovak")},
        {QStringLiteral("CSY"), QStringLiteral("Czech")},
    };
}

int TLanguageList::IndexOf(const QString &code) const
{
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        if (FRows[i].Code.compare(code, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void InitLanguageRegistry()
{
    LanguageList.Reset();
    LanguageStrings.Clear();
    const int index = GetDefaultLanguageIndex();
    LanguageIndex = index < 0 ? 0 : index;
}

QString GetLocaleLangCode()
{
    return LocaleLangCode(QLocale());
}

int GetDefaultLanguageIndex()
{
    return LanguageList.IndexOf(GetLocaleLangCode());
}

QString GetLanguageCode()
{
    if (LanguageIndex < 0 || LanguageIndex >= LanguageList.Count())
        return LanguageList.Row(0).Code;
    return LanguageList.Row(LanguageIndex).Code;
}

QString LanguageFilePath(const QString &code)
{
    const QString path = AppPath() + QStringLiteral("Language.") + code;
    const QString existing = FindIgnoringCase(path);
    return existing.isEmpty() ? path : existing;
}

bool LanguageFileExists(const QString &code)
{
    return QFileInfo(LanguageFilePath(code)).isFile();
}

bool LoadLanguageFile(const QString &path)
{
    const QString existing = FindIgnoringCase(path);
    if (existing.isEmpty())
        return false;
    QFile file(existing);
    if (file.size() > MaxLanguageFileSize || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = ReadAtMost(file, MaxLanguageFileSize);
    if (bytes.size() > MaxLanguageFileSize)
        return false;

    LoadLanguageBytes(bytes);
    return true;
}

void LoadLanguageBytes(const QByteArray &bytes)
{
    LanguageStrings.SetLines(SplitTextLines(DecodeTextFile(bytes)));
    for (int row = 0; row < LanguageList.Count(); ++row) {
        const std::optional<QString> name = LanguageStrings.Value(QStringLiteral("Language") + QString::number(row));
        if (name && !name->isEmpty())
            LanguageList.SetDisplayName(row, *name);
    }
}
