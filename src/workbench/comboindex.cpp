/*
 * Treats a combo box's item index as the stored value: selects an item to show a value, reads the
 * value back, and renames items in place when the language changes while keeping the selection and
 * any typed text.
 */
#include "workbench/comboindex.h"

#include "device/stationvalues.h"
#include "i18n/textcatalogue.h"

#include <QComboBox>
#include <QSignalBlocker>

void ShowComboIndex(QComboBox *combo, int value)
{
    // A value out of range clears the selection (-1) rather than leaving the previous item shown.
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

int ComboItemIndex(const QComboBox *combo)
{
    if (!combo->isEditable())
        return combo->currentIndex();
    // In an editable combo the typed text counts, not the last selection; it must match a whole
    // item text, letter case aside.
    return combo->findText(combo->currentText(), Qt::MatchFixedString);
}

void TakeComboIndex(const QComboBox *combo, qint32 &value)
{
    if (const int index = ComboItemIndex(combo); index >= 0)
        value = index;
}

void RenameComboItems(QComboBox *combo, const QStringList &texts)
{
    const int selected = combo->currentIndex();
    const QString typed = combo->currentText();
    // Recorded before renaming, since the new item texts can replace what the edit field shows.
    const bool typedOwnText = combo->isEditable() && ComboItemIndex(combo) < 0;
    // Only the words change, not the value: no change handler may see this.
    const QSignalBlocker blocker(combo);
    for (int i = 0; i < texts.size() && i < combo->count(); ++i)
        combo->setItemText(i, texts.at(i));
    // Restores the selection by index, so the chosen value stays the same even though its text
    // changed.
    combo->setCurrentIndex(selected);
    if (typedOwnText)
        combo->setEditText(typed);
}

void RenameComboItemsByKeys(QComboBox *combo, std::initializer_list<QStringView> keys)
{
    QStringList texts;
    for (const QStringView key : keys)
        texts.append(Text(key));
    RenameComboItems(combo, texts);
}

void RenameValueItems(QComboBox *combo, const char16_t *valueKey)
{
    RenameComboItems(combo, ItemTexts(StationValue(valueKey)));
}
