#pragma once
// Small constructors for the workbench design: each control gets its component name and
// its design text in one call, so the page builders read like the page.

#include <QString>
#include <QStringList>

class QColor;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TRangeSpinBox;

QLabel *NewLabel(QWidget *parent, const char *name, const QString &text = QString());
// A label explaining a control: wraps when a language needs more room, dimmed a little.
QLabel *NewNoteLabel(QWidget *parent, const char *name, const QString &text);
QPushButton *NewButton(QWidget *parent, const char *name, const QString &text);
// A drop-down list whose items cannot be typed over.
QComboBox *NewFixedCombo(QWidget *parent, const char *name, const QStringList &items);
// Whole numbers from min to max; the value changes with every typed digit, and a number
// typed outside the range is flagged (TRangeSpinBox).
TRangeSpinBox *NewSpinEdit(QWidget *parent, const char *name, int min, int max);
// The editor of a value of the station's value table (its stable name valueKey): a spin
// editor over its range, or a fixed list of its items.
TRangeSpinBox *NewValueSpinEdit(QWidget *parent, const char *name, const char16_t *valueKey);
QComboBox *NewValueCombo(QWidget *parent, const char *name, const char16_t *valueKey);
// A banner across a page saying that its values are not the door station's (hidden until
// shown).
QLabel *NewNotReadBanner(QWidget *parent, const char *name);
// The layout of a parameter page: the banner across the top, under it the row the page
// fills (returned).
QHBoxLayout *NewBannerPageLayout(QWidget *page, QLabel *banner);
// maxLength < 0: no limit.
QLineEdit *NewTextEdit(QWidget *parent, const char *name, int maxLength = -1, bool readOnly = false);

// The text colours of the design: an explanation, and a warning (a value out of bounds).
QColor NoteTextColour();
QColor WarningTextColour();

// Width of the editor column of the parameter grids.
constexpr int EditorColumnWidth = 190;

// A control that no label names (a table, the second editor of a range) takes a caption as
// the name assistive technology reads: without its mnemonic '&' and its closing colon.
void SetAccessibleCaption(QWidget *control, const QString &caption);
// Assistive technology finds a label's buddy among the label's siblings only: an editor
// inside a wrapper (a spin box beside its range flag) takes its label's caption as its
// name. Run after the captions change.
void NameWrappedEditors(QWidget *root);

// Row row of a parameter grid: caption, editor, explanation. The caption names the editor
// (its buddy: read as the editor's name, and its mnemonic moves the focus there).
void AddEditorRow(QGridLayout *grid, int row, QLabel *caption, QWidget *editor, QLabel *note,
                  int editorWidth = EditorColumnWidth);
