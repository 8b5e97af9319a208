#include "i18n/languagestrings.h"

void TLanguageStrings::SetLines(const QStringList &lines)
{
    Clear();
    FLines = lines;
    for (const QString &line : lines) {
        const qsizetype separator = line.indexOf(u'=');
        if (separator < 0)
            continue;
        const QString foldedKey = line.left(separator).toCaseFolded();
        if (!FTextByFoldedKey.contains(foldedKey))
            FTextByFoldedKey.insert(foldedKey, line.mid(separator + 1));
    }
}

void TLanguageStrings::Clear()
{
    FLines.clear();
    FTextByFoldedKey.clear();
}

std::optional<QString> TLanguageStrings::Value(const QString &key) const
{
    const auto found = FTextByFoldedKey.constFind(key.toCaseFolded());
    if (found == FTextByFoldedKey.cend())
        return std::nullopt;
    return found.value();
}
