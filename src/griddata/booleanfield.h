#pragma once
// A yes/no column; its text is "True" or "False".

#include "griddata/field.h"

class TBooleanField : public TField
{
public:
    explicit TBooleanField(const QString &fieldName);

    QString TextOf(const QVariant &stored) const override;

protected:
    QVariant ToStored(const QVariant &value) const override;
};
