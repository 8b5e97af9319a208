#pragma once
// Buttons reached by Alt and a letter, in every language: the marker goes before a letter
// of the caption the language file gives, and nothing else of the caption changes.

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>

class QAbstractButton;

// The letter a caption's marker ("&Upload": 'u') picks, in lower case; none for a caption
// without one ("Save && Exit" has none).
QChar MnemonicLetter(const QString &caption);

// Each button without a marker gets one before the first letter of its caption that no
// other button here and nothing in taken uses yet; a caption without a free letter stays
// as it is. The letters used are added to taken.
void AssignMnemonics(const QList<QAbstractButton *> &buttons, QSet<QChar> &taken);
