/*
 * A read-only dialog that lists differences in a three-column table: the caption of the value, the
 * file's value and the station's value. SetDifferences keeps a copy of the list and rebuilds the
 * rows from it. ApplyLanguage later rewrites only the caption column from that copy, so rows and
 * list must stay in the same order. A label above the table shows the count or a no-differences
 * text, and Close accepts the dialog.
 */
#include "dialogs/compareform.h"

#include "forms/workframewidgets.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int ClientWidth = 560;
constexpr int ClientHeight = 380;
// ColumnCount (3) sets the model's column count.
enum EColumn { colField, colFile, colStation, ColumnCount };
}

TCompareForm::TCompareForm(QWidget *owner)
    : TBaseForm(owner), FLabelResult(new QLabel(BKPanel())), FModel(new QStandardItemModel(0, ColumnCount, this)),
      FGrid(new QTableView(BKPanel())), FBtnClose(new QPushButton(BKPanel()))
{
    setObjectName(QStringLiteral("CompareForm"));
    setSizeGripEnabled(true);
    resize(ClientWidth, ClientHeight);
    FLabelResult->setObjectName(QStringLiteral("Label_CompareResult"));
    FLabelResult->setWordWrap(true);
    FGrid->setObjectName(QStringLiteral("Grid_Compare"));
    FGrid->setModel(FModel);
    // No edit triggers, so the shown values cannot be changed in the grid.
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->setAlternatingRowColors(true);
    FBtnClose->setObjectName(QStringLiteral("Btn_Close"));
    FBtnClose->setDefault(true);
    connect(FBtnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FBtnClose);
    auto *layout = new QVBoxLayout(BKPanel());
    layout->addWidget(FLabelResult);
    layout->addWidget(FGrid, 1);
    layout->addLayout(buttons);
    ApplyLanguage();
}

void TCompareForm::ApplyLanguage()
{
    setWindowTitle(Text(u"Title_Compare"));
    SetAccessibleCaption(FGrid, Text(u"Title_Compare"));
    FModel->setHorizontalHeaderLabels(
        {Text(u"Field_CompareField"), Text(u"Field_CompareFile"), Text(u"Field_CompareStation")});
    FBtnClose->setText(Text(u"APP_Close"));
    // The captions follow the language; the values are the station's and the file's.
    for (int row = 0; row < FModel->rowCount() && size_t(row) < FDifferences.size(); ++row)
        FModel->item(row, colField)->setText(DifferenceCaption(FDifferences[size_t(row)]));
    ShowCount();
}

void TCompareForm::SetDifferences(const TDifferences &differences)
{
    FDifferences = differences;
    // Clearing first makes each call replace the rows rather than add to them.
    FModel->setRowCount(0);
    for (const TDifference &difference : differences) {
        QList<QStandardItem *> row;
        row << new QStandardItem(DifferenceCaption(difference)) << new QStandardItem(difference.FileValue)
            << new QStandardItem(difference.StationValue);
        FModel->appendRow(row);
    }
    // Only the caption column is sized to its contents; the station column stretches to the right
    // edge.
    FGrid->resizeColumnToContents(colField);
    ShowCount();
}

void TCompareForm::ShowCount()
{
    // With 3 differences FormatText puts 3 into the count text; with an empty list the
    // no-differences text shows.
    FLabelResult->setText(FDifferences.empty()
                              ? Text(u"APP_CompareNoDifferences")
                              : FormatText(Text(u"APP_CompareDifferenceCount"), int(FDifferences.size())));
}
