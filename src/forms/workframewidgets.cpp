/*
 * Factory helpers for the workbench pages' controls. Each helper creates a widget under its
 * parent, sets its object name from a Latin-1 name and applies the shared look: note colour, the
 * not-read banner's palette, and greyed read-only edits. The value helpers look up a key in the
 * station value table and build either a spin box over its Min..Max or a combo of its item texts.
 * The layout helpers build a page's banner-and-row skeleton and grid rows whose captions become
 * buddies. SetAccessibleCaption and NameWrappedEditors give editors inside wrappers a readable
 * name.
 */
#include "forms/workframewidgets.h"

#include "device/stationvalues.h"
#include "forms/rangespinbox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

QColor NoteTextColour()
{
    return {0x40, 0x50, 0x68};
}

QColor WarningTextColour()
{
    return {0xB0, 0x24, 0x1C};
}

QLabel *NewLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel *NewNoteLabel(QWidget *parent, const char *name, const QString &text)
{
    QLabel *label = NewLabel(parent, name, text);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, NoteTextColour());
    label->setPalette(palette);
    return label;
}

QPushButton *NewButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // With auto-default off, the button never becomes a dialog's default button just by taking
    // focus.
    button->setAutoDefault(false);
    return button;
}

QComboBox *NewFixedCombo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    // As wide as its longest item in the current language (the items follow the language).
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // At least eight characters of room, so a short or empty list still gets a usable width.
    combo->setMinimumContentsLength(8);
    return combo;
}

TRangeSpinBox *NewValueSpinEdit(QWidget *parent, const char *name, const char16_t *valueKey)
{
    const TStationValue &value = StationValue(valueKey);
    return NewSpinEdit(parent, name, value.Min, value.Max);
}

QComboBox *NewValueCombo(QWidget *parent, const char *name, const char16_t *valueKey)
{
    return NewFixedCombo(parent, name, ItemTexts(StationValue(valueKey)));
}

TRangeSpinBox *NewSpinEdit(QWidget *parent, const char *name, int min, int max)
{
    auto *spin = new TRangeSpinBox(min, max, parent);
    spin->setObjectName(QString::fromLatin1(name));
    // valueChanged fires with every typed digit, not only on Enter or focus loss.
    spin->setKeyboardTracking(true);
    return spin;
}

QLabel *NewNotReadBanner(QWidget *parent, const char *name)
{
    QLabel *banner = NewLabel(parent, name);
    banner->setWordWrap(true);
    banner->setMargin(6);
    banner->setAutoFillBackground(true);
    QPalette palette = banner->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xCE));
    palette.setColor(QPalette::WindowText, QColor(0x6B, 0x4A, 0x00));
    banner->setPalette(palette);
    banner->setFrameShape(QFrame::StyledPanel);
    banner->hide();
    return banner;
}

QLineEdit *NewTextEdit(QWidget *parent, const char *name, int maxLength, bool readOnly)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // A negative maxLength leaves QLineEdit's own limit in place.
    if (maxLength >= 0)
        edit->setMaxLength(maxLength);
    edit->setReadOnly(readOnly);
    if (readOnly) {
        // Shown by the device, not edited: grey like a disabled field, but still selectable.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
        // Click focus keeps the read-only field out of the Tab order.
        edit->setFocusPolicy(Qt::ClickFocus);
    }
    return edit;
}

QHBoxLayout *NewBannerPageLayout(QWidget *page, QLabel *banner)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(10);
    outer->addWidget(banner);
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    outer->addLayout(row, 1);
    return row;
}

void SetAccessibleCaption(QWidget *control, const QString &caption)
{
    QString name = caption;
    // A doubled && stands for a literal ampersand. It is parked as \x01 while every single
    // mnemonic & is removed, then restored. For example, "Save && &Close:" becomes "Save \x01
    // Close:", then "Save & Close:", and after the colon is chopped, "Save & Close".
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    name = name.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    // Trimmed again so a space before the chopped colon does not remain.
    control->setAccessibleName(name.trimmed());
}

void NameWrappedEditors(QWidget *root)
{
    for (const QLabel *label : root->findChildren<QLabel *>())
        if (QWidget *buddy = label->buddy(); buddy && buddy->parentWidget() != label->parentWidget())
            SetAccessibleCaption(buddy, label->text());
}

void AddEditorRow(QGridLayout *grid, int row, QLabel *caption, QWidget *editor, QLabel *note, int editorWidth)
{
    // A wrapped editor (a spin box with its range flag) is named through its first control.
    QWidget *named = editor;
    // An editor that takes no focus is treated as a wrapper. Its first child that takes focus
    // becomes the buddy; if no child takes focus, the wrapper stays the buddy.
    if (editor->focusPolicy() == Qt::NoFocus)
        for (QWidget *child : editor->findChildren<QWidget *>())
            if (child->focusPolicy() != Qt::NoFocus) {
                named = child;
                break;
            }
    caption->setBuddy(named);
    // At least editorWidth, so the column stays even; wider where a translated item needs it.
    editor->setMinimumWidth(editorWidth);
    grid->addWidget(caption, row, 0);
    grid->addWidget(editor, row, 1);
    grid->addWidget(note, row, 2);
}
