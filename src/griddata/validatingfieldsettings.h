#pragma once
// The settings the validating integer and text fields share, and the check event through
// which a page has the last say before a value is assigned: the handler may change the value
// or raise to refuse it.

#include <QVariant>

#include <functional>

class TField;

using TFieldCheckEvent = std::function<void(TField &Sender, QVariant &Value)>;

class TValidatingFieldSettings
{
public:
    // Kept for the table's declaration; no check uses it.
    bool AllowEmpty() const { return FAllowEmpty; }
    void SetAllowEmpty(bool allow) { FAllowEmpty = allow; }
    // False masks the value with asterisks in the display text.
    bool CanVisible() const { return FCanVisible; }
    void SetCanVisible(bool visible) { FCanVisible = visible; }
    // True allows changing the value only while its row is being inserted.
    bool EditReadOnly() const { return FEditReadOnly; }
    void SetEditReadOnly(bool editReadOnly) { FEditReadOnly = editReadOnly; }
    void SetBeforeAssignValue(TFieldCheckEvent handler) { FBeforeAssignValue = std::move(handler); }
    // Kept for the table's declaration; no check uses it.
    bool IsDisplayField() const { return FIsDisplayField; }
    void SetIsDisplayField(bool isDisplayField) { FIsDisplayField = isDisplayField; }

protected:
    bool EditAllowed(bool readOnly, bool rowInserting) const { return !readOnly && (!FEditReadOnly || rowInserting); }
    void RunBeforeAssignValue(TField &sender, QVariant &value) const
    {
        if (FBeforeAssignValue)
            FBeforeAssignValue(sender, value);
    }

private:
    bool FAllowEmpty = true;
    bool FCanVisible = true;
    bool FEditReadOnly = false;
    TFieldCheckEvent FBeforeAssignValue;
    bool FIsDisplayField = false;
};
