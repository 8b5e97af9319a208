#include "griddata/booleanfield.h"

#include "griddata/valueconvert.h"

TBooleanField::TBooleanField(const QString &fieldName) : TField(fieldName, TFieldType::ftBoolean) {}

QString TBooleanField::TextOf(const QVariant &stored) const
{
    return stored.isValid() ? BooleanText(stored.toBool()) : QString();
}

QVariant TBooleanField::ToStored(const QVariant &value) const
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString();
    if (value.typeId() == QMetaType::QString && IsBlank(text))
        return {};
    bool flag = false;
    if (!ParseBooleanText(text, flag))
        RaiseInvalidValue(text, QStringLiteral("boolean"));
    return flag;
}
