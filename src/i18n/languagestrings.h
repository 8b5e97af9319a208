#pragma once
// The key=text lines of one language file.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class TLanguageStrings
{
public:
    // Replaces every line. The key is everything before the first '=', the text everything
    // after it; nothing is trimmed. A line without '=' is kept but never found.
    void SetLines(const QStringList &lines);
    void Clear();

    // The text of the first line whose key matches, without regard to letter case.
    std::optional<QString> Value(const QString &key) const;

    const QStringList &Lines() const { return FLines; }
    bool IsEmpty() const { return FLines.isEmpty(); }

private:
    QStringList FLines;
    QHash<QString, QString> FTextByFoldedKey;
};
