#pragma once
// A whole-number column: 32-bit, small integer (-32768..32767) or word (0..65535).

#include "griddata/field.h"

class TIntegerField : public TField
{
public:
    // dataType is ftInteger, ftSmallint or ftWord.
    explicit TIntegerField(const QString &fieldName, TFieldType dataType = TFieldType::ftInteger);

    int MinValue() const { return FMinValue; }
    void SetMinValue(int value) { FMinValue = value; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int value) { FMaxValue = value; }

    // The accepted range: the type's limits, narrowed to MinValue..MaxValue when either of
    // the two is non-zero.
    qint64 LowerLimit() const;
    qint64 UpperLimit() const;
    bool InRange(qint64 value) const { return value >= LowerLimit() && value <= UpperLimit(); }

    // The range message for a stored number outside LowerLimit..UpperLimit.
    QString StoredValueProblem(const QVariant &stored) const override;

protected:
    QVariant ToStored(const QVariant &value) const override;
    // The whole number of an assigned value; raises the format error for anything else.
    qint64 WholeNumberOf(const QVariant &value) const;
    // Raises "Field [label] illegal range of input" outside LowerLimit..UpperLimit.
    void CheckRange(qint64 value) const;
    QString RangeMessage() const;
    virtual QString WrongFormatMessage(const QString &text) const;

private:
    int FMinValue = 0;
    int FMaxValue = 0;
};
