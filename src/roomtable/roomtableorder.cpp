/*
 * Sorts by copying every row out, stable-sorting the copies on one column's trimmed text and
 * writing them back whole.
 */
#include "roomtable/roomtableorder.h"

#include <QCollator>

#include <algorithm>
#include <optional>

namespace {

std::optional<qulonglong> NumberIn(const QString &code)
{
    bool ok = false;
    const qulonglong value = code.trimmed().toULongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

template <class Less>
void SortRows(TMemoryTable &table, const QString &fieldName, Less less)
{
    std::vector<TRoomTableRow> rows = RoomTableRows(table);
    const int column = table.FieldByName(fieldName).Index();
    std::stable_sort(rows.begin(), rows.end(), [&](const TRoomTableRow &a, const TRoomTableRow &b) {
        const QString left = a[column].toString().trimmed();
        const QString right = b[column].toString().trimmed();
        // Only a filled value before an empty one returns true, so two empty values compare equal
        // and keep their order: "A" vs "" gives true, "" vs "A" false.
        if (left.isEmpty() || right.isEmpty())
            return !left.isEmpty() && right.isEmpty();
        return less(left, right);
    });
    SetRoomTableRows(table, rows);
}

} // namespace

void SortByUserCode(TMemoryTable &table)
{
    QCollator collator;
    collator.setNumericMode(true);
    SortRows(table, RoomTableField::UserCode, [&](const QString &left, const QString &right) {
        const std::optional<qulonglong> a = NumberIn(left);
        const std::optional<qulonglong> b = NumberIn(right);
        // Two numbers compare by value, so "9" comes before "10". toULongLong fails on negative or
        // too-large codes, and those fall back to numeric collation, which still puts "A9" before
        // "A10".
        if (a && b)
            return *a < *b;
        return collator.compare(left, right) < 0;
    });
}

void SortByName(TMemoryTable &table)
{
    QCollator collator;
    SortRows(table, RoomTableField::UserName, [&](const QString &left, const QString &right) {
        return collator.compare(left, right) < 0;
    });
}
