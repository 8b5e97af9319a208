#pragma once
// The read-only result grids of the Debug and Trace pages and their column titles.

#include <QList>

class QTableView;
class QWidget;
class TDataSet;

// A grid that shows rows and never edits them: whole rows selected, fixed row heights (so
// that long tables scroll without measuring every row), no row indicator.
QTableView *NewReadOnlyGrid(QWidget *parent, const char *name);
// The widths of the first columns, in order, each widened where its title in the current
// language needs more (run again after the titles change).
void SetColumnWidths(QTableView *grid, const QList<int> &widths);

// Each field's display label from the catalogue: "Field_" + the table's object name + the
// field's name (for example "Field_Query_DebugAddress").
void ApplyFieldLabels(TDataSet &table);
