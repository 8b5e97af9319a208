#pragma once
// The table class behind the grids and reports: an in-memory table that is created empty
// from its declared fields, and that can search its stored rows without moving the user's
// current row.

#include "griddata/dataset.h"

class TMemoryTable : public TDataSet
{
    Q_OBJECT
public:
    using TDataSet::TDataSet;

    // Opens the table with one column per declared field and no rows, then runs the
    // after-open event. Raises EDatabaseError when the table is already open.
    void CreateDataSet();

    // True when the first stored row whose FieldName equals Value (exact text) is not the row
    // identified by KeyField = KeyValue; with an empty KeyField, true for any such row. Rows
    // being inserted are not seen, a row being edited is seen with its stored values; the
    // current row does not move.
    bool UnderFindRecord(const QString &FieldName, const QString &Value, const QString &KeyField,
                         const QString &KeyValue) const;
};
