/*
 * Builds the log viewer's controls inside the given panel: a filter row with a label, a line edit
 * and a copy button, above a read-only table. The layout is installed on the panel, which takes
 * ownership of every widget and of the nested row layout. No captions are set here. The table's
 * behaviour (row selection, fixed font, row height, stretched last column) is fixed here.
 */
#include "forms/viewlogformdesign.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

void TViewLogFormDesign::SetupUi(QWidget *panel)
{
    Label_LogFilter = new QLabel(panel);
    Label_LogFilter->setObjectName(QStringLiteral("Label_LogFilter"));
    Edit_LogFilter = new QLineEdit(panel);
    Edit_LogFilter->setObjectName(QStringLiteral("Edit_LogFilter"));
    Edit_LogFilter->setClearButtonEnabled(true);
    // Once the label's text carries a mnemonic, that key moves focus to the filter edit.
    Label_LogFilter->setBuddy(Edit_LogFilter);
    Btn_LogCopy = new QPushButton(panel);
    Btn_LogCopy->setObjectName(QStringLiteral("Btn_LogCopy"));

    LogList = new QTableView(panel);
    LogList->setObjectName(QStringLiteral("LogList"));
    // Cells cannot be edited, and a click selects whole rows. Extended selection lets several rows
    // be picked at once.
    LogList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LogList->setSelectionBehavior(QAbstractItemView::SelectRows);
    LogList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LogList->setWordWrap(false);
    LogList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LogList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LogList->setMinimumSize(LogListWidth, LogListHeight);
    // A fixed-width font keeps the columns of each line aligned.
    LogList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    LogList->verticalHeader()->hide();
    // This comes after the font is set, so each row's height is the fixed font's height plus 4.
    LogList->verticalHeader()->setDefaultSectionSize(LogList->fontMetrics().height() + 4);
    LogList->horizontalHeader()->setStretchLastSection(true);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(Label_LogFilter);
    // A stretch of 1 gives the filter edit all spare width in the row.
    filterRow->addWidget(Edit_LogFilter, 1);
    filterRow->addWidget(Btn_LogCopy);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filterRow);
    layout->addWidget(LogList);
}
