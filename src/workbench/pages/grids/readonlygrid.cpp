#include "workbench/pages/grids/readonlygrid.h"

#include "griddata/dataset.h"
#include "i18n/textcatalogue.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

QTableView *NewReadOnlyGrid(QWidget *parent, const char *name)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void SetColumnWidths(QTableView *grid, const QList<int> &widths)
{
    const QHeaderView *header = grid->horizontalHeader();
    for (int column = 0; column < widths.size(); ++column)
        grid->setColumnWidth(column, std::max(widths.at(column), header->sectionSizeHint(column)));
}

void ApplyFieldLabels(TDataSet &table)
{
    for (int i = 0; i < table.FieldCount(); ++i) {
        TField &field = table.Fields(i);
        field.SetDisplayLabel(Text(QString(QStringLiteral("Field_") + table.objectName() + field.FieldName())));
    }
}
