#include "griddata/checkedtextfield.h"

#include "griddata/valueconvert.h"

TCheckedTextField::TCheckedTextField(const QString &fieldName, int size) : TWideStringField(fieldName, size) {}

bool TCheckedTextField::IsAllowedChar(QChar c) const
{
    const bool digit = c >= u'0' && c <= u'9';
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    const bool joiner = c == u'-' || c == u'_';
    switch (FCharType) {
    case TFieldCharType::ctNone:
        return true;
    case TFieldCharType::ctDigitalAndAlpha:
        return digit || letter || joiner;
    case TFieldCharType::ctDigital:
        return digit;
    case TFieldCharType::ctAlpha:
        return letter || joiner;
    }
    return false;
}

void TCheckedTextField::CheckField(QVariant &value)
{
    if (value.isValid()) {
        const QString text = value.toString();
        if (FFullInput && !text.trimmed().isEmpty() && text.size() != Size())
            RaiseError(QStringLiteral("Field [%1] Insufficient digits or chars").arg(DisplayLabel()));
        for (QChar c : text) {
            if (!IsAllowedChar(c))
                RaiseError(QStringLiteral("Field [%1] Illegal char included").arg(DisplayLabel()));
        }
    }
    RunBeforeAssignValue(*this, value);
}

void TCheckedTextField::AssignValue(const QVariant &value)
{
    if (value.isValid()) {
        AssignText(value.toString());
        return;
    }
    QVariant checked;
    CheckField(checked);
    StoreValue(checked.isValid() && !IsBlank(checked.toString()) ? ToStored(checked) : QVariant());
}

void TCheckedTextField::AssignText(const QString &text)
{
    QVariant checked(TrimRightBlanks(text));
    CheckField(checked);
    // Blanks only, also when the handler left nothing else, are no value.
    StoreValue(checked.isValid() && !checked.toString().trimmed().isEmpty() ? ToStored(checked) : QVariant());
}

QString TCheckedTextField::DisplayValueOf(const QString &code) const
{
    for (const QString &line : FDisplayValues) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).compare(code, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

QString TCheckedTextField::DisplayTextOf(const QVariant &stored) const
{
    if (!CanVisible())
        return QString(Size(), u'*');
    const QString text = TextOf(stored);
    if (FDisplayValues.isEmpty())
        return text;
    if (!FMultiValue)
        return DisplayValueOf(TrimRightBlanks(text));
    // An unlisted first code adds nothing, not even a separator.
    QString joined;
    for (const QString &code : text.split(u',')) {
        const QString shown = DisplayValueOf(TrimRightBlanks(code));
        joined = joined.isEmpty() ? shown : joined + u',' + shown;
    }
    return joined;
}

bool TCheckedTextField::CanModifyRow(bool rowInserting) const
{
    return EditAllowed(ReadOnly(), rowInserting);
}
