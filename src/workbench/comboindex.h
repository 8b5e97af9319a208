#pragma once
// A combo box's item index is the stored value itself.

#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <initializer_list>

class QComboBox;

// Selects item value, or nothing when there is no such item.
void ShowComboIndex(QComboBox *combo, int value);

// The selected item's index, -1 without a selection. A combo that accepts typed text
// gives the index of the item whose text equals the typed text (letter case aside),
// -1 when none does.
int ComboItemIndex(const QComboBox *combo);

// Takes the combo's item index (ComboItemIndex) into value; without a selection (or with
// typed text that names no item) value keeps what it held, so that an empty combo never
// turns a value into -1.
void TakeComboIndex(const QComboBox *combo, qint32 &value);

// Replaces the texts of the first texts.size() items in place and keeps the selection,
// so that a change of language never changes a chosen value.
void RenameComboItems(QComboBox *combo, const QStringList &texts);

// RenameComboItems with the catalogue texts of keys.
void RenameComboItemsByKeys(QComboBox *combo, std::initializer_list<QStringView> keys);

// RenameComboItems with the items of the station's value valueKey (its stable name).
void RenameValueItems(QComboBox *combo, const char16_t *valueKey);
