#pragma once
// A column of bytes (ftBlob) or of the bytes of a picture (ftGraphic). Its display text is
// empty: the bytes are for reports and pictures, not for reading.

#include "griddata/field.h"

class TBlobField : public TField
{
public:
    // dataType is ftBlob or ftGraphic.
    explicit TBlobField(const QString &fieldName, TFieldType dataType = TFieldType::ftBlob);

    QString DisplayTextOf(const QVariant &stored) const override;

protected:
    QVariant ToStored(const QVariant &value) const override;
};
