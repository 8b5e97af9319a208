#include "griddata/widestringfield.h"

TWideStringField::TWideStringField(const QString &fieldName, int size)
    : TField(fieldName, TFieldType::ftWideString, size)
{
}

QVariant TWideStringField::ToStored(const QVariant &value) const
{
    QString text = value.toString();
    if (text.isEmpty())
        return {};
    if (Size() > 0 && text.size() > Size())
        text.truncate(Size());
    return text;
}

bool TWideStringField::SameValue(const QVariant &stored, const QVariant &wanted) const
{
    return stored.isValid() && wanted.isValid() && stored.toString() == wanted.toString();
}
