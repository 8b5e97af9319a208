/*
 * Implements the base column, which reads and writes its table's current row through the column
 * index its table gives it. Reads fetch the stored QVariant with Value, and the As… getters
 * convert it: null gives zero, false or an empty value, and a value that does not convert raises
 * EDatabaseError. Writes run CheckWritable, then the overridable AssignValue, then the subclass's
 * ToStored, then StoreValue. So the row changes, and OnChange runs, only after the conversion
 * succeeded.
 */
#include "griddata/field.h"

#include "griddata/databaseerror.h"
#include "griddata/dataset.h"
#include "griddata/valueconvert.h"

#include <limits>

TField::TField(const QString &fieldName, TFieldType dataType, int size)
    : FFieldName(fieldName), FDataType(dataType), FSize(size < 0 ? 0 : size)
{
}

TField::~TField() = default;

// Called by TDataSet, a friend; index is the column this field reads in every row of that table.
void TField::Attach(TDataSet *dataSet, int index)
{
    FDataSet = dataSet;
    FIndex = index;
}

void TField::CheckDeclaring() const
{
    // Declaration settings may change only while the field is unattached or its table is closed.
    if (FDataSet && FDataSet->Active())
        RaiseError(QString::fromLatin1(DataSetTexts::Open));
}

void TField::SetSize(int size)
{
    CheckDeclaring();
    FSize = size < 0 ? 0 : size;
}

void TField::SetRequired(bool required)
{
    CheckDeclaring();
    FRequired = required;
}

QString TField::DisplayLabel() const
{
    return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel;
}

void TField::SetDisplayLabel(const QString &label)
{
    // An unchanged label does not notify the table.
    if (label == FDisplayLabel)
        return;
    FDisplayLabel = label;
    // Only an attached field tells its table, by column index, that its title changed.
    if (FDataSet)
        FDataSet->NotifyLabelChanged(FIndex);
}

void TField::RaiseError(const QString &message) const
{
    throw EDatabaseError(message);
}

void TField::RaiseInvalidValue(const QString &text, const QString &kind) const
{
    RaiseError(QString::fromLatin1(DataSetTexts::InvalidValue).arg(text, kind, DisplayLabel()));
}

QVariant TField::Value() const
{
    // An unattached field raises here rather than returning null, so every getter raises too.
    if (!FDataSet)
        RaiseError(QString::fromLatin1(DataSetTexts::NoDataSet).arg(DisplayLabel()));
    return FDataSet->FieldValue(FIndex);
}

int TField::AsInteger() const
{
    const QVariant value = Value();
    if (!value.isValid())
        return 0;
    qint64 number = 0;
    // A whole number outside int raises instead of being truncated; for example, 3000000000
    // converts but exceeds 2147483647.
    if (!VariantToWholeNumber(value, number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        RaiseInvalidValue(TextOf(value), QStringLiteral("integer"));
    return int(number);
}

double TField::AsFloat() const
{
    const QVariant value = Value();
    if (!value.isValid())
        return 0;
    double number = 0;
    bool ok = false;
    // Text goes through ParseFloatText; QTime and QByteArray leave ok false, so they always raise.
    if (value.typeId() == QMetaType::QString)
        ok = ParseFloatText(value.toString(), number);
    else if (value.typeId() != QMetaType::QTime && value.typeId() != QMetaType::QByteArray)
        number = value.toDouble(&ok);
    if (!ok)
        RaiseInvalidValue(TextOf(value), QStringLiteral("float"));
    return number;
}

bool TField::AsBoolean() const
{
    const QVariant value = Value();
    if (!value.isValid())
        return false;
    // Only a real Bool is returned as it is; every other type is judged by its text.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    bool flag = false;
    if (!ParseBooleanText(TextOf(value), flag))
        RaiseInvalidValue(TextOf(value), QStringLiteral("boolean"));
    return flag;
}

QTime TField::AsTime() const
{
    const QVariant value = Value();
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    QTime time;
    if (!ParseTimeText(TextOf(value), time))
        RaiseInvalidValue(TextOf(value), QStringLiteral("time"));
    return time;
}

QByteArray TField::AsBytes() const
{
    const QVariant value = Value();
    // Never raises on conversion; null gives an empty array, because TextOf returns an empty
    // string.
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return TextOf(value).toUtf8();
}

QString TField::TextOf(const QVariant &stored) const
{
    return stored.isValid() ? stored.toString() : QString();
}

void TField::CheckWritable() const
{
    // The checks run in this order: attached, table active, row being edited or inserted, field
    // modifiable.
    if (!FDataSet)
        RaiseError(QString::fromLatin1(DataSetTexts::NoDataSet).arg(DisplayLabel()));
    FDataSet->CheckActive();
    if (!FDataSet->IsEditing())
        RaiseError(QString::fromLatin1(DataSetTexts::NotEditing));
    if (!CanModify())
        RaiseError(QString::fromLatin1(DataSetTexts::FieldReadOnly).arg(DisplayLabel()));
}

void TField::SetValue(const QVariant &value)
{
    CheckWritable();
    AssignValue(value);
}

void TField::SetAsString(const QString &text)
{
    CheckWritable();
    AssignText(text);
}

void TField::AssignValue(const QVariant &value)
{
    // Null skips ToStored, so subclass conversions only ever see non-null values.
    StoreValue(value.isValid() ? ToStored(value) : QVariant());
}

void TField::AssignText(const QString &text)
{
    // Text is wrapped as a QString variant so that the subclass's ToStored parses it.
    AssignValue(QVariant(text));
}

void TField::StoreValue(const QVariant &stored)
{
    // Reached only with an accepted stored-form value, so a refused value never touches the row;
    // OnChange sees the new value.
    FDataSet->SetFieldValue(FIndex, stored);
    if (FOnChange)
        FOnChange(*this);
}

bool TField::CanModify() const
{
    // rowInserting is true only while the table is in dsInsert.
    return CanModifyRow(FDataSet && FDataSet->State() == TDataSetState::dsInsert);
}

bool TField::CanModifyRow(bool rowInserting) const
{
    // The base ignores the row state; only ReadOnly decides.
    Q_UNUSED(rowInserting);
    return !FReadOnly;
}

void TField::AssignDefaultValue()
{
    // An empty expression leaves the row as it is; otherwise it needs a writable row and gets the
    // same checks as typed text.
    if (!FDefaultExpression.isEmpty())
        SetAsString(FDefaultExpression);
}

bool TField::SameValue(const QVariant &stored, const QVariant &wanted) const
{
    // Null never matches, not even a null searched value.
    if (!stored.isValid() || !wanted.isValid())
        return false;
    try {
        // The searched value is converted to the stored form first, so in an integer field the
        // text "12" matches a stored 12.
        return ToStored(wanted) == stored;
    } catch (const EDatabaseError &) {
        return false; // a value of another type matches no row
    }
}
