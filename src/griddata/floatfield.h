#pragma once
// A floating-point column; its text has up to 15 significant digits ("12.5", "12").

#include "griddata/field.h"

class TFloatField : public TField
{
public:
    explicit TFloatField(const QString &fieldName);

    QString TextOf(const QVariant &stored) const override;
    // The grid shows the number with its unit; TextOf (exports, reports) keeps it plain.
    QString DisplayTextOf(const QVariant &stored) const override;
    void SetDisplayUnit(const QString &unit) { FDisplayUnit = unit; }

protected:
    QVariant ToStored(const QVariant &value) const override;

private:
    QString FDisplayUnit; // with its leading blank, " V"
};
