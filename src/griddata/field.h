#pragma once
// One column of an in-memory table and the access to its value in the table's current row.
// A field is declared with its name, type and size, then added to its table, which owns it.
// Assignments go through the field so that each field type can convert and check the value;
// the value lands in the row only when it was accepted.

#include "griddata/fieldtypes.h"

#include <QByteArray>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>

class TDataSet;
class TField;

using TFieldNotifyEvent = std::function<void(TField &Sender)>;

class TField
{
public:
    TField(const QString &fieldName, TFieldType dataType, int size = 0);
    virtual ~TField();
    TField(const TField &) = delete;
    TField &operator=(const TField &) = delete;

    const QString &FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    // Characters of a text field (0: no limit); unused by the other types.
    int Size() const { return FSize; }
    void SetSize(int size);
    // A required field must hold a value when its row is stored.
    bool Required() const { return FRequired; }
    void SetRequired(bool required);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    // The column title; the field name while no label is set.
    QString DisplayLabel() const;
    void SetDisplayLabel(const QString &label);
    // Text assigned to every new row (through the field's checks).
    const QString &DefaultExpression() const { return FDefaultExpression; }
    void SetDefaultExpression(const QString &expression) { FDefaultExpression = expression; }
    // Runs after a value was stored in the row.
    void SetOnChange(TFieldNotifyEvent handler) { FOnChange = std::move(handler); }

    TDataSet *DataSet() const { return FDataSet; }
    int Index() const { return FIndex; }

    // The value in the current row; null (an invalid QVariant) without a row or a value.
    QVariant Value() const;
    bool IsNull() const { return !Value().isValid(); }
    QString AsString() const { return TextOf(Value()); }
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QTime AsTime() const;
    QByteArray AsBytes() const;
    QString DisplayText() const { return DisplayTextOf(Value()); }

    // Assignments to the current row, which must be being edited or inserted. A refused
    // value raises EDatabaseError and leaves the row as it was.
    void SetValue(const QVariant &value);
    void SetAsString(const QString &text);
    void SetAsInteger(int value) { SetValue(QVariant(value)); }
    void SetAsFloat(double value) { SetValue(QVariant(value)); }
    void SetAsBoolean(bool value) { SetValue(QVariant(value)); }
    void SetAsTime(const QTime &value) { SetValue(QVariant(value)); }
    void SetAsBytes(const QByteArray &value) { SetValue(QVariant(value)); }
    void Clear() { SetValue(QVariant()); }

    // The text a stored value reads as (AsString of a row holding it).
    virtual QString TextOf(const QVariant &stored) const;
    // The text a grid shows for a stored value.
    virtual QString DisplayTextOf(const QVariant &stored) const { return TextOf(stored); }
    // The message the field's checks would give for a stored value that they would refuse
    // now (a number kept as read although outside the range); empty when there is none.
    virtual QString StoredValueProblem(const QVariant &stored) const
    {
        Q_UNUSED(stored);
        return {};
    }

    // Whether the value may be changed now (in the current row's state).
    bool CanModify() const;
    // Whether the value may be changed in a row that is, or is not, being inserted.
    virtual bool CanModifyRow(bool rowInserting) const;

    // Assigns the default expression, when there is one, as text.
    virtual void AssignDefaultValue();

    // Whether a stored value equals a searched one, compared as this field's type; a null
    // stored value equals nothing.
    virtual bool SameValue(const QVariant &stored, const QVariant &wanted) const;

protected:
    // The stored form of an assigned non-null value; raises EDatabaseError when it has none.
    virtual QVariant ToStored(const QVariant &value) const = 0;
    // The assignment steps of the field type; the table is known to accept a value here.
    virtual void AssignValue(const QVariant &value);
    virtual void AssignText(const QString &text);

    // Puts an accepted (already stored-form) value into the row and runs the change event.
    void StoreValue(const QVariant &stored);
    [[noreturn]] void RaiseError(const QString &message) const;
    // "'text' is not a valid <kind> value for field '<label>'"
    [[noreturn]] void RaiseInvalidValue(const QString &text, const QString &kind) const;

private:
    friend class TDataSet;
    void Attach(TDataSet *dataSet, int index);
    void CheckWritable() const;
    void CheckDeclaring() const;

    QString FFieldName;
    TFieldType FDataType;
    int FSize = 0;
    bool FRequired = false;
    bool FReadOnly = false;
    QString FDisplayLabel;
    QString FDefaultExpression;
    TFieldNotifyEvent FOnChange;
    TDataSet *FDataSet = nullptr;
    int FIndex = -1;
};
