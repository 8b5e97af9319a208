/*
 * Stores floating-point values as doubles, parsing text with ParseFloatText and writing it back
 * with FloatText. The grid's display text adds the optional unit after the number.
 */
#include "griddata/floatfield.h"

#include "griddata/valueconvert.h"

#include <cmath>

TFloatField::TFloatField(const QString &fieldName) : TField(fieldName, TFieldType::ftFloat) {}

QString TFloatField::TextOf(const QVariant &stored) const
{
    return stored.isValid() ? FloatText(stored.toDouble()) : QString();
}

QString TFloatField::DisplayTextOf(const QVariant &stored) const
{
    return stored.isValid() ? TextOf(stored) + FDisplayUnit : QString();
}

QVariant TFloatField::ToStored(const QVariant &value) const
{
    double number = 0;
    bool ok = false;
    if (value.typeId() == QMetaType::QString) {
        // Blank text assigns null instead of raising.
        if (IsBlank(value.toString()))
            return {};
        ok = ParseFloatText(value.toString(), number);
    } else if (value.typeId() != QMetaType::QTime && value.typeId() != QMetaType::QByteArray) {
        number = value.toDouble(&ok);
        ok = ok && std::isfinite(number);
    }
    if (!ok)
        RaiseInvalidValue(value.toString(), QStringLiteral("float"));
    return number;
}
