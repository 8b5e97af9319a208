#include "griddata/checkedintegerfield.h"

#include "griddata/numberformat.h"
#include "griddata/valueconvert.h"

TCheckedIntegerField::TCheckedIntegerField(const QString &fieldName, TFieldType dataType)
    : TIntegerField(fieldName, dataType)
{
}

void TCheckedIntegerField::CheckSign(qint64 value) const
{
    const char *message = nullptr;
    switch (FGEZero) {
    case TZeroType::gtGE:
        message = value < 0 ? "Field [%1] can't less than zero" : nullptr;
        break;
    case TZeroType::gtGT:
        message = value <= 0 ? "Field [%1] must large than zero" : nullptr;
        break;
    case TZeroType::gtLE:
        message = value > 0 ? "Field [%1] can't large than zero" : nullptr;
        break;
    case TZeroType::gtLT:
        message = value >= 0 ? "Field [%1] must less than zero" : nullptr;
        break;
    case TZeroType::gtNE:
        message = value == 0 ? "Field [%1] can't equal to zero" : nullptr;
        break;
    case TZeroType::gtEQ:
        message = value != 0 ? "Field [%1] must be zero" : nullptr;
        break;
    case TZeroType::gtNone:
        break;
    }
    if (message)
        RaiseError(QString::fromLatin1(message).arg(DisplayLabel()));
}

void TCheckedIntegerField::CheckField(QVariant &value)
{
    if (value.isValid()) {
        const qint64 number = WholeNumberOf(value);
        CheckSign(number);
        CheckRange(number);
    }
    RunBeforeAssignValue(*this, value);
}

void TCheckedIntegerField::AssignValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        AssignText(value.toString());
        return;
    }
    QVariant checked = value.isValid() ? QVariant(WholeNumberOf(value)) : QVariant();
    CheckField(checked);
    // The handler may have changed the value; what is stored must still be a number in range.
    StoreValue(checked.isValid() ? ToStored(checked) : QVariant());
}

void TCheckedIntegerField::AssignText(const QString &text)
{
    if (text.isEmpty()) {
        AssignValue(QVariant());
        return;
    }
    qint64 number = 0;
    if (!ParseWholeNumber(text, number))
        RaiseError(WrongFormatMessage(text));
    AssignValue(QVariant(number));
}

QString TCheckedIntegerField::WrongFormatMessage(const QString &text) const
{
    Q_UNUSED(text);
    return QStringLiteral("Wrong format digits!");
}

bool TCheckedIntegerField::HidesAsEmpty(const QVariant &stored) const
{
    return !stored.isValid() || (FZeroHide && stored.toLongLong() == 0);
}

QString TCheckedIntegerField::TextOf(const QVariant &stored) const
{
    return HidesAsEmpty(stored) ? QString() : QString::number(stored.toLongLong());
}

QString TCheckedIntegerField::DisplayTextOf(const QVariant &stored) const
{
    if (!CanVisible())
        return QStringLiteral("********");
    if (HidesAsEmpty(stored))
        return {};
    if (!FDisplayFormat.isEmpty())
        return FormatNumber(FDisplayFormat, double(stored.toLongLong()));
    return QString::number(stored.toLongLong());
}

QString TCheckedIntegerField::StoredValueProblem(const QVariant &stored) const
{
    return HidesAsEmpty(stored) ? QString() : TIntegerField::StoredValueProblem(stored);
}

bool TCheckedIntegerField::CanModifyRow(bool rowInserting) const
{
    return EditAllowed(ReadOnly(), rowInserting);
}
