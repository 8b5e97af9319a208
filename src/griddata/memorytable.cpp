#include "griddata/memorytable.h"

void TMemoryTable::CreateDataSet()
{
    OpenEmpty();
}

bool TMemoryTable::UnderFindRecord(const QString &FieldName, const QString &Value, const QString &KeyField,
                                          const QString &KeyValue) const
{
    CheckActive();
    const TField &field = FieldByName(FieldName);
    const TField *keyField = KeyField.isEmpty() ? nullptr : &FieldByName(KeyField);
    for (int row = 0; row < RecordCount(); ++row) {
        if (!field.SameValue(StoredRow(row).value(field.Index()), Value))
            continue;
        if (!keyField)
            return true;
        // Only the first match counts: it is either the keyed row itself or another one.
        return !keyField->SameValue(StoredRow(row).value(keyField->Index()), KeyValue);
    }
    return false;
}
