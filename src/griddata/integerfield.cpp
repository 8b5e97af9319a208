/*
 * Accepts whole numbers within the limits of the column's type, optionally narrowed by MinValue
 * and MaxValue, and stores each one as an int. An assignment passes WholeNumberOf for the format
 * check, then CheckRange for the limits, and each step raises its own message.
 */
#include "griddata/integerfield.h"

#include "griddata/databaseerror.h"
#include "griddata/valueconvert.h"

#include <algorithm>
#include <limits>

// Any type other than ftSmallint or ftWord becomes ftInteger.
TIntegerField::TIntegerField(const QString &fieldName, TFieldType dataType)
    : TField(fieldName,
             dataType == TFieldType::ftSmallint || dataType == TFieldType::ftWord ? dataType
                                                                                 : TFieldType::ftInteger)
{
}

qint64 TIntegerField::LowerLimit() const
{
    qint64 limit = std::numeric_limits<qint32>::min();
    if (DataType() == TFieldType::ftSmallint)
        limit = std::numeric_limits<qint16>::min();
    else if (DataType() == TFieldType::ftWord)
        limit = 0;
    // Both bounds at zero means no user range. Example: ftWord with MinValue -5 and MaxValue 0
    // gives lower max(0,-5)=0 and upper min(65535,0)=0, so only 0 is accepted.
    if (FMinValue != 0 || FMaxValue != 0)
        limit = std::max<qint64>(limit, FMinValue);
    return limit;
}

qint64 TIntegerField::UpperLimit() const
{
    qint64 limit = std::numeric_limits<qint32>::max();
    if (DataType() == TFieldType::ftSmallint)
        limit = std::numeric_limits<qint16>::max();
    else if (DataType() == TFieldType::ftWord)
        limit = std::numeric_limits<quint16>::max();
    if (FMinValue != 0 || FMaxValue != 0)
        limit = std::min<qint64>(limit, FMaxValue);
    return limit;
}

QString TIntegerField::RangeMessage() const
{
    return QStringLiteral("Field [%1] illegal range of input").arg(DisplayLabel());
}

void TIntegerField::CheckRange(qint64 value) const
{
    if (!InRange(value))
        RaiseError(RangeMessage());
}

QString TIntegerField::StoredValueProblem(const QVariant &stored) const
{
    // Reports a stored value that the current limits would refuse, for example after they were
    // narrowed; null has no problem.
    return stored.isValid() && !InRange(stored.toLongLong()) ? RangeMessage() : QString();
}

QString TIntegerField::WrongFormatMessage(const QString &text) const
{
    return QString::fromLatin1(DataSetTexts::InvalidValue).arg(text, QStringLiteral("integer"), DisplayLabel());
}

qint64 TIntegerField::WholeNumberOf(const QVariant &value) const
{
    qint64 number = 0;
    if (!VariantToWholeNumber(value, number))
        RaiseError(WrongFormatMessage(value.toString()));
    return number;
}

QVariant TIntegerField::ToStored(const QVariant &value) const
{
    // Blank text assigns null instead of raising a format error.
    if (value.typeId() == QMetaType::QString && IsBlank(value.toString()))
        return {};
    const qint64 number = WholeNumberOf(value);
    CheckRange(number);
    return QVariant(int(number));
}
