#pragma once
// "CusLabel.ini" (see FindInAppFolders): name=value lines that replace texts the door station
// reports (model, versions) by texts of the installer's choice.

#include <QString>
#include <QStringList>

class TCustomLabelList
{
public:
    // Reads the file (text with or without a byte-order mark). Throws EFileAccessError
    // when it exists but cannot be read.
    static TCustomLabelList LoadFromFile(const QString &fileName);

    explicit TCustomLabelList(QStringList lines) : FLines(std::move(lines)) {}

    // The value of the first line whose name (the text before its first '=') equals
    // value, letter case aside; otherwise value itself.
    QString Map(const QString &value) const;

private:
    QStringList FLines;
};
