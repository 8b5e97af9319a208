#include "griddata/blobfield.h"

TBlobField::TBlobField(const QString &fieldName, TFieldType dataType)
    : TField(fieldName, dataType == TFieldType::ftGraphic ? dataType : TFieldType::ftBlob)
{
}

QString TBlobField::DisplayTextOf(const QVariant &stored) const
{
    Q_UNUSED(stored);
    return {};
}

QVariant TBlobField::ToStored(const QVariant &value) const
{
    QByteArray bytes = value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
    if (bytes.isEmpty())
        return {};
    return bytes;
}
