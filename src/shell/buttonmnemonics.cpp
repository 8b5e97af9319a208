/*
 * Finds and places Alt-key markers in button captions. MnemonicLetter reads the letter an existing
 * marker picks. AssignMnemonics first reserves those letters, then gives each unmarked button the
 * first free letter of its caption.
 */
#include "shell/buttonmnemonics.h"

#include <QAbstractButton>

QChar MnemonicLetter(const QString &caption)
{
    // Stops one short of the end, since a trailing ampersand marks nothing; "Save && E&xit" skips
    // the pair at 5 and 6 and returns 'x'.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toLower();
        ++i; // a written ampersand
    }
    return {};
}

void AssignMnemonics(const QList<QAbstractButton *> &buttons, QSet<QChar> &taken)
{
    // Existing markers are reserved first, so no button listed earlier can take a letter a later
    // one already marks.
    for (const QAbstractButton *button : buttons)
        if (const QChar letter = MnemonicLetter(button->text()); !letter.isNull())
            taken.insert(letter);
    for (QAbstractButton *button : buttons) {
        const QString caption = button->text();
        // A caption with a written ampersand is left alone: its marker would be ambiguous.
        if (caption.contains(u'&'))
            continue;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            // Lower case, so 'U' and 'u' count as the same letter.
            const QChar letter = caption[i].toLower();
            if (!letter.isLetterOrNumber() || taken.contains(letter))
                continue;
            taken.insert(letter);
            button->setText(caption.left(i) + u'&' + caption.mid(i));
            break;
        }
    }
}
