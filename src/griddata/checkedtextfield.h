#pragma once
// A text column that checks a value before it is assigned (full length, allowed characters),
// can mask its value, and can show stored codes as display texts.

#include "griddata/widestringfield.h"
#include "griddata/validatingfieldsettings.h"

#include <QStringList>

enum class TFieldCharType {
    ctNone,            // any character
    ctDigitalAndAlpha, // - 0-9 A-Z _ a-z
    ctDigital,         // 0-9
    ctAlpha            // - A-Z _ a-z
};

class TCheckedTextField : public TWideStringField, public TValidatingFieldSettings
{
public:
    explicit TCheckedTextField(const QString &fieldName, int size = 0);

    // A non-empty value must have exactly Size characters.
    bool FullInput() const { return FFullInput; }
    void SetFullInput(bool fullInput) { FFullInput = fullInput; }
    // Lines "code=text" translating stored codes into display texts.
    const QStringList &DisplayValues() const { return FDisplayValues; }
    void SetDisplayValues(const QStringList &lines) { FDisplayValues = lines; }
    // The stored value is a comma-separated list of codes.
    bool MultiValue() const { return FMultiValue; }
    void SetMultiValue(bool multiValue) { FMultiValue = multiValue; }
    TFieldCharType CharType() const { return FCharType; }
    void SetCharType(TFieldCharType charType) { FCharType = charType; }

    // The checks of a value about to be assigned, then BeforeAssignValue; raises the data
    // error of the first failed check.
    void CheckField(QVariant &value);

    QString DisplayTextOf(const QVariant &stored) const override;
    bool CanModifyRow(bool rowInserting) const override;

protected:
    void AssignValue(const QVariant &value) override;
    void AssignText(const QString &text) override;

private:
    bool IsAllowedChar(QChar c) const;
    // The display text of one code; empty when the code is not listed.
    QString DisplayValueOf(const QString &code) const;

    bool FFullInput = false;
    QStringList FDisplayValues;
    bool FMultiValue = false;
    TFieldCharType FCharType = TFieldCharType::ctNone;
};
