#pragma once
// A floating-point column; its text has up to 15 significant digits ("12.5", "12").

#include "griddata/field.h"

class TFloatField : public TField
{
public:
    explicit TFloatField(const QString &fieldName);

    QString TextOf(const QVariant &stored) const override;

protected:
    QVariant ToStored(const QVariant &value) const override;
};
