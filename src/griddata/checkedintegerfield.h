#pragma once
// An integer column that checks a value before it is assigned (sign rule, range), can hide a
// zero or the whole value, and formats its display text.

#include "griddata/integerfield.h"
#include "griddata/validatingfieldsettings.h"

enum class TZeroType { gtGE, gtGT, gtLE, gtLT, gtNE, gtEQ, gtNone };

class TCheckedIntegerField : public TIntegerField, public TValidatingFieldSettings
{
public:
    explicit TCheckedIntegerField(const QString &fieldName, TFieldType dataType = TFieldType::ftInteger);

    TZeroType GEZero() const { return FGEZero; }
    void SetGEZero(TZeroType rule) { FGEZero = rule; }
    // 0 is shown, and read as text, as an empty string.
    bool ZeroHide() const { return FZeroHide; }
    void SetZeroHide(bool hide) { FZeroHide = hide; }
    // A number picture such as "000" or "#,##0" (see FormatNumber); empty: plain digits.
    const QString &DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString &format) { FDisplayFormat = format; }

    // The checks of a value about to be assigned, then BeforeAssignValue; raises the data
    // error of the first failed check.
    void CheckField(QVariant &value);

    QString TextOf(const QVariant &stored) const override;
    QString DisplayTextOf(const QVariant &stored) const override;
    // A hidden zero is an empty cell, which has no problem.
    QString StoredValueProblem(const QVariant &stored) const override;
    bool CanModifyRow(bool rowInserting) const override;

protected:
    void AssignValue(const QVariant &value) override;
    void AssignText(const QString &text) override;
    QString WrongFormatMessage(const QString &text) const override;

private:
    void CheckSign(qint64 value) const;
    bool HidesAsEmpty(const QVariant &stored) const;

    TZeroType FGEZero = TZeroType::gtNone;
    bool FZeroHide = true;
    QString FDisplayFormat;
};
