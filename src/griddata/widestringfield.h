#pragma once
// A text column of at most Size characters (0: no limit). Longer text is cut to the size;
// an empty text stores no value (null).

#include "griddata/field.h"

class TWideStringField : public TField
{
public:
    explicit TWideStringField(const QString &fieldName, int size = 0);

    // Exact, case-sensitive text comparison.
    bool SameValue(const QVariant &stored, const QVariant &wanted) const override;

protected:
    QVariant ToStored(const QVariant &value) const override;
};
