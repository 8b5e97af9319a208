#include "workbench/pages/roomtable/roomtablepage.h"

#include "shell/messagehelpers.h"
#include "shell/savefilename.h"
#include "shell/silentabort.h"
#include "shell/uiaction.h"
#include "shell/openfilename.h"
#include "bus/devicelink.h"
#include "forms/workframewidgets.h"
#include "griddata/databaseerror.h"
#include "griddata/view/datasetitemdelegate.h"
#include "griddata/view/datasettablemodel.h"
#include "griddata/view/datasetviewlink.h"
#include "griddata/view/openeditor.h"
#include "griddata/view/spineditdelegate.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "roomtable/roomtablecsv.h"
#include "roomtable/roomtableorder.h"
#include "workbench/operations/roomtabledownload.h"
#include "workbench/documentnames.h"
#include "workbench/operationscope.h"
#include "workbench/pages/grids/readonlygrid.h"
#include "workbench/reports/textexport.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPushButton>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString CsvSuffix = QStringLiteral("csv");

const QStringList &GridFields()
{
    static const QStringList fields{RoomTableField::RoomAddr, RoomTableField::UserCode, RoomTableField::UserName,
                                    RoomTableField::RouterID, RoomTableField::GatewayID};
    return fields;
}

QString CsvFilter()
{
    return Text(u"APP_NameListFileFilter") + QStringLiteral(";;All File(*.*)");
}

} // namespace

TRoomTablePage::TRoomTablePage(TWorkbenchContext &context, QWidget *parent) : TWorkbenchPage(context, parent)
{
    setObjectName(QStringLiteral("Page_RoomTable"));
    FTable.setObjectName(QStringLiteral("Query_RoomTable"));
    DeclareRoomTableFields(FTable);
    ResetRoomTable(FTable);
    // Every stored change of the rows (a cell edited, a row deleted, rows sorted or
    // imported) is a change of the device data, to be asked about before it is dropped.
    FTable.SetAfterPost([this](TDataSet &) { MarkEdited(); });
    FTable.SetAfterDelete([this](TDataSet &) { MarkEdited(); });
    BuildDesign();
    ConnectButtons();
    ApplyLanguage();
}

void TRoomTablePage::BuildDesign()
{
    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("Grid_RoomTable"));
    FModel = new TDataSetTableModel(FTable, GridFields(), FGrid);
    TDataSetViewLink::Bind(*FGrid, *FModel);
    if (auto *delegate = qobject_cast<TDataSetItemDelegate *>(FGrid->itemDelegate()))
        delegate->SetEnterMovesToNextCell(true);
    const auto spinColumn = [this](const QString &field, int min, int max) {
        auto *delegate = new TSpinEditDelegate(min, max, FGrid);
        delegate->SetEnterMovesToNextCell(true);
        FGrid->setItemDelegateForColumn(FModel->ColumnOfField(field), delegate);
    };
    spinColumn(RoomTableField::RoomAddr, RoomAddrMin, RoomAddrMax);
    spinColumn(RoomTableField::RouterID, 0, RouterIDMax);
    spinColumn(RoomTableField::GatewayID, 0, GatewayIDMax);
    FGrid->setTabKeyNavigation(true);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Several rows can be selected (Shift, Ctrl) and deleted at once.
    FGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FGrid->installEventFilter(this);
    FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->setColumnWidth(FModel->ColumnOfField(RoomTableField::UserName), 200);
    connect(FModel, &TDataSetTableModel::EditRefused, this, [](const QModelIndex &, const QString &message) {
        if (!message.isEmpty())
            ShowError(message);
    });

    FBtn_DownloadRoomTable = NewButton(this, "Btn_DownloadRoomTable", QStringLiteral("Download Room Table"));
    FBtn_RT_Insert = NewButton(this, "Btn_RT_Insert", QStringLiteral("Insert"));
    FBtn_RT_Edit = NewButton(this, "Btn_RT_Edit", QStringLiteral("Edit"));
    FBtn_RT_Delete = NewButton(this, "Btn_RT_Delete", QStringLiteral("Delete"));
    FBtn_ImportNameList = NewButton(this, "Btn_ImportNameList", QStringLiteral("Import"));
    FBtn_ExportNameList = NewButton(this, "Btn_ExportNameList", QStringLiteral("Export"));
    FBtn_SortByRoomNo = NewButton(this, "Btn_SortByRoomNo", QStringLiteral("Sort By RoomNo"));
    FBtn_SortByName = NewButton(this, "Btn_SortByName", QStringLiteral("Sort By Name"));
    Fchk_RightStrCode = new QCheckBox(QStringLiteral("Right align code"), this);
    Fchk_RightStrCode->setObjectName(QStringLiteral("chk_RightStrCode"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(FBtn_DownloadRoomTable);
    buttons->addWidget(Fchk_RightStrCode);
    buttons->addSpacing(12);
    for (QPushButton *button : {FBtn_RT_Insert, FBtn_RT_Edit, FBtn_RT_Delete})
        buttons->addWidget(button);
    buttons->addSpacing(12);
    for (QPushButton *button : {FBtn_ImportNameList, FBtn_ExportNameList, FBtn_SortByRoomNo, FBtn_SortByName})
        buttons->addWidget(button);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(FGrid, 1);
    layout->addLayout(buttons);
}

void TRoomTablePage::ConnectButtons()
{
    const auto wire = [this](QPushButton *button, void (TRoomTablePage::*action)()) {
        connect(button, &QPushButton::clicked, this, UiSlot([this, action] { (this->*action)(); }));
    };
    wire(FBtn_DownloadRoomTable, &TRoomTablePage::Btn_DownloadRoomTableClick);
    wire(FBtn_RT_Insert, &TRoomTablePage::Btn_RT_InsertClick);
    wire(FBtn_RT_Edit, &TRoomTablePage::Btn_RT_EditClick);
    wire(FBtn_RT_Delete, &TRoomTablePage::Btn_RT_DeleteClick);
    wire(FBtn_ImportNameList, &TRoomTablePage::Btn_ImportNameListClick);
    wire(FBtn_ExportNameList, &TRoomTablePage::Btn_ExportNameListClick);
    wire(FBtn_SortByRoomNo, &TRoomTablePage::Btn_SortByRoomNoClick);
    wire(FBtn_SortByName, &TRoomTablePage::Btn_SortByNameClick);
}

void TRoomTablePage::ApplyLanguage()
{
    ApplyRoomTableLabels(FTable);
    SetAccessibleCaption(FGrid, Text(u"Label_PageRoomTable"));
    // A longer title widens its column, so that none is cut.
    QList<int> widths;
    for (int column = 0; column < FModel->columnCount(); ++column)
        widths.append(FGrid->columnWidth(column));
    SetColumnWidths(FGrid, widths);
    FBtn_RT_Insert->setText(Text(u"Btn_Insert"));
    FBtn_RT_Edit->setText(Text(u"Btn_Edit"));
    FBtn_RT_Delete->setText(Text(u"Btn_Delete"));
    FBtn_DownloadRoomTable->setText(Text(u"Btn_DownloadRoomTable"));
    FBtn_ImportNameList->setText(Text(u"Btn_ImportNameList"));
    FBtn_ExportNameList->setText(Text(u"Btn_ExportNameList"));
    FBtn_SortByRoomNo->setText(Text(u"Btn_SortByRoomNo"));
    FBtn_SortByName->setText(Text(u"Btn_SortByName"));
    Fchk_RightStrCode->setText(Text(u"Label_Chk_RightStrCode"));
}

void TRoomTablePage::ShowRecord()
{
    // Showing the record is no edit of it.
    const QScopedValueRollback showing(FShowing, true);
    ShowNameList(FTable, Context().Device().NameList);
}

void TRoomTablePage::MarkEdited()
{
    if (!FShowing)
        Context().MarkChanged();
}

void TRoomTablePage::TakeRecord()
{
    CommitOpenEditor();
    TNameList names;
    try {
        names = TakeNameList(FTable);
    } catch (const EDatabaseError &error) {
        ShowErrorAndAbort(error.Message());
    }
    Context().Device().SetNameList(names);
}

void TRoomTablePage::CommitEdits()
{
    CommitOpenEditor();
    // A row only stepped into is no edit.
    if (FTable.IsEditing() && FTable.Modified())
        PostPendingRow();
}

void TRoomTablePage::CommitOpenEditor()
{
    // The model reports a refusal itself (EditRefused shows the field's message).
    if (!::CommitOpenEditor(*FGrid))
        Abort();
}

void TRoomTablePage::PostPendingRow()
{
    CommitOpenEditor();
    if (!FModel->PostRow())
        Abort();
}

void TRoomTablePage::Btn_DownloadRoomTableClick()
{
    TakeRecord();
    const TNameList &names = Context().Device().NameList;
    // A row the station could not call is refused before anything is sent.
    if (const int row = FirstEntryWithoutTarget(names); row >= 0) {
        FTable.MoveTo(row);
        FGrid->setFocus();
        ShowErrorAndAbort(FillPlaceholders(Text(u"APP_NameListRowNoTarget"),
                                           {QString::number(row + 1), names[size_t(row)].OwnerName}));
    }
    const bool mirror = Fchk_RightStrCode->isChecked();
    const int unnamed = RunDeviceOperation(Context(), [this, names, mirror] {
        return DownloadNameList(Context().Link(), names, mirror, Context().Progress());
    });
    QString message = Text(u"APP_DownloadSucc");
    if (unnamed > 0)
        message += u'\n' + FormatText(Text(u"APP_NameListRowsSkipped"), unnamed);
    ShowInfo(message);
}

void TRoomTablePage::Btn_RT_InsertClick()
{
    if (FTable.IsEditing())
        PostPendingRow();
    FTable.Last();
    FTable.Append();
    MarkEdited();
    FGrid->setFocus();
}

void TRoomTablePage::Btn_RT_EditClick()
{
    if (!FTable.IsEditing())
        FTable.Edit();
    FGrid->setFocus();
}

void TRoomTablePage::Btn_RT_DeleteClick()
{
    if (FTable.RecordCount() > 0 || FTable.State() == TDataSetState::dsInsert)
        DeleteRows(SelectedRows());
}

bool TRoomTablePage::eventFilter(QObject *watched, QEvent *event)
{
    // An open cell editor takes its own Delete key; only the grid's reaches here.
    if (watched == FGrid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            RunUiAction([this] { Btn_RT_DeleteClick(); });
            return true;
        }
    }
    return TWorkbenchPage::eventFilter(watched, event);
}

QList<int> TRoomTablePage::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : FGrid->selectionModel()->selectedIndexes())
        if (!rows.contains(index.row()))
            rows.append(index.row());
    if (rows.isEmpty() && FTable.CurrentRow() >= 0)
        rows.append(FTable.CurrentRow());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TRoomTablePage::DeleteRows(QList<int> rows)
{
    const int pending = FTable.PendingRow();
    const bool inserting = FTable.State() == TDataSetState::dsInsert;
    if (inserting && (rows.isEmpty() || rows == QList<int>{pending})) {
        FTable.Delete();
        return;
    }
    // A row being edited that stays is stored first (its checks may refuse it).
    if (pending >= 0 && !rows.contains(pending))
        PostPendingRow();
    const qsizetype stored = rows.size() - (inserting && rows.contains(pending) ? 1 : 0);
    if (stored <= 0)
        return;
    const QString question = stored == 1 ? Text(u"APP_ConfirmDeleteRoomRow")
                                         : FormatText(Text(u"APP_ConfirmDeleteRoomRows"), int(stored));
    if (!ConfirmDestructive(question))
        return;
    if (FTable.IsEditing()) {
        // The pending row is among those going: its edit goes with it.
        FTable.Cancel();
        if (inserting) {
            rows.removeOne(pending);
            for (int &row : rows)
                if (row > pending)
                    --row;
        }
    }
    const TControlsFreeze freeze(FTable);
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        FTable.MoveTo(*row);
        FTable.Delete();
    }
}

void TRoomTablePage::Btn_SortByRoomNoClick()
{
    PostPendingRow();
    SortByUserCode(FTable);
}

void TRoomTablePage::Btn_SortByNameClick()
{
    PostPendingRow();
    SortByName(FTable);
}

void TRoomTablePage::Btn_ExportNameListClick()
{
    PostPendingRow();
    const QString fileName =
        AskSaveFileName(window(), TFileKind::RoomTable, Text(u"Title_ExportNameList"), CsvFilter(), CsvSuffix,
                        SuggestedFileName(Context().Device(), CsvSuffix, QDate::currentDate()));
    if (fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(RoomTableToCsv(FTable)) < 0 || !file.commit())
        ShowErrorAndAbort(Text(u"APP_NameListExportFail") + u'\n' + file.errorString());
    ShowExportWritten(fileName);
}

void TRoomTablePage::Btn_ImportNameListClick()
{
    PostPendingRow();
    const QString fileName = AskOpenFileName(window(), TFileKind::RoomTable, Text(u"Title_ImportNameList"), CsvFilter());
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        ShowErrorAndAbort(Text(u"APP_NameListFileUnreadable") + u'\n' + file.errorString());
    std::vector<TRoomTableRow> rows;
    try {
        rows = RoomTableRowsFromCsv(file.readAll());
    } catch (const ERoomTableImport &refusal) {
        ShowErrorAndAbort(ImportRefusalText(refusal));
    }
    TakeImportedRows(rows);
    MarkEdited(); // also when the file held no rows
    ShowInfo(FormatText(Text(u"APP_NameListRowsImported"), int(rows.size())));
}

void TRoomTablePage::TakeImportedRows(const std::vector<TRoomTableRow> &rows)
{
    // An empty table has nothing to keep: no question.
    const int before = FTable.RecordCount();
    if (before == 0) {
        SetRoomTableRows(FTable, rows);
        return;
    }
    const QString question = FillPlaceholders(Text(u"APP_NameListImportChoice"),
                                              {QString::number(before), QString::number(rows.size())});
    switch (AskReplaceOrAppend(question)) {
    case TReplaceOrAppend::Replace:
        SetRoomTableRows(FTable, rows);
        break;
    case TReplaceOrAppend::Append: {
        const TControlsFreeze freeze(FTable);
        for (const TRoomTableRow &row : rows)
            AppendRoomTableRow(FTable, row);
        // The first row that came in.
        if (!rows.empty())
            FTable.MoveTo(before);
        break;
    }
    case TReplaceOrAppend::Cancel:
        Abort();
    }
}
