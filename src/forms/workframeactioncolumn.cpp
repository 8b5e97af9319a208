/*
 * Builds a vertical layout that stacks two buttons, each above its note, all at one fixed width,
 * with a gap between the two pairs and a stretch below them; the caller installs the layout.
 */
#include "forms/workframeactioncolumn.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ActionColumnWidth = 210;
constexpr int ActionButtonHeight = 34;

} // namespace

QVBoxLayout *NewActionColumn(QPushButton *download, QLabel *downloadNote, QPushButton *restore, QLabel *restoreNote)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    for (QPushButton *button : {download, restore})
        button->setMinimumHeight(ActionButtonHeight);
    // All four controls get ActionColumnWidth, so each note lines up under its button and the
    // column keeps one width.
    for (QWidget *widget : {static_cast<QWidget *>(download), static_cast<QWidget *>(downloadNote),
                            static_cast<QWidget *>(restore), static_cast<QWidget *>(restoreNote)})
        widget->setFixedWidth(ActionColumnWidth);
    column->addSpacing(8);
    column->addWidget(download);
    column->addWidget(downloadNote);
    column->addSpacing(22);
    column->addWidget(restore);
    column->addWidget(restoreNote);
    // The stretch keeps the pairs at the top when the column is taller than they need.
    column->addStretch();
    return column;
}
