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
#include "workbench/operations/roomtabledownload.h"
#include "workbench/documentnames.h"
#include "workbench/operationscope.h"
#include "workbench/pages/grids/readonlygrid.h"
#include "workbench/workbenchcontext.h"
#include "workbench/reports/textexport.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPushButton>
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
    BuildDesign();
    ConnectButtons();
    ApplyLanguage();
}

TRoomTableDocument &TRoomTablePage::RoomTable() const
{
    return Context().RoomTable();
}

void TRoomTablePage::BuildDesign()
{
    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("Grid_RoomTable"));
    FModel = new TDataSetTableModel(Table(), GridFields(), FGrid);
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
    ApplyRoomTableLabels(Table());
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
    RoomTable().ShowNameList(Context().Device().NameList);
}

void TRoomTablePage::TakeRecord()
{
    CommitOpenEditor();
    TNameList names;
    try {
        names = RoomTable().NameList();
    } catch (const EDatabaseError &error) {
        ShowErrorAndAbort(error.Message());
    }
    Context().Device().SetNameList(names);
}

void TRoomTablePage::CommitEdits()
{
    CommitOpenEditor();
    // A row only stepped into is no edit.
    if (Table().IsEditing() && Table().Modified())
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
        Table().MoveTo(row);
        FGrid->setFocus();
        ShowErrorAndAbort(FillPlaceholders(Text(u"APP_NameListRowNoTarget"),
                                           {QString::number(row + 1), names[size_t(row)].OwnerName}));
    }
    const bool mirror = Fchk_RightStrCode->isChecked();
    const int unnamed = RunDeviceOperation(Context(), [this, names, mirror] {
        return DownloadNameList(Context().Link(), names, mirror, Context().Progress(), SafetyCopyChoice());
    });
    QString message = Text(u"APP_DownloadSucc");
    if (unnamed > 0)
        message += u'\n' + FormatText(Text(u"APP_NameListRowsSkipped"), unnamed);
    ShowInfo(message);
}

void TRoomTablePage::Btn_RT_InsertClick()
{
    if (Table().IsEditing())
        PostPendingRow();
    RoomTable().InsertRow();
    FGrid->setFocus();
}

void TRoomTablePage::Btn_RT_EditClick()
{
    if (!Table().IsEditing())
        Table().Edit();
    FGrid->setFocus();
}

void TRoomTablePage::Btn_RT_DeleteClick()
{
    if (Table().RecordCount() > 0 || Table().State() == TDataSetState::dsInsert)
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
    if (rows.isEmpty() && Table().CurrentRow() >= 0)
        rows.append(Table().CurrentRow());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TRoomTablePage::DeleteRows(QList<int> rows)
{
    TMemoryTable &table = Table();
    const int pending = table.PendingRow();
    const bool inserting = table.State() == TDataSetState::dsInsert;
    if (inserting && (rows.isEmpty() || rows == QList<int>{pending})) {
        table.Delete();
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
    if (table.IsEditing()) {
        // The pending row is among those going: its edit goes with it.
        table.Cancel();
        if (inserting) {
            rows.removeOne(pending);
            for (int &row : rows)
                if (row > pending)
                    --row;
        }
    }
    const TControlsFreeze freeze(table);
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        table.MoveTo(*row);
        table.Delete();
    }
}

void TRoomTablePage::Btn_SortByRoomNoClick()
{
    PostPendingRow();
    RoomTable().SortByUserCode();
}

void TRoomTablePage::Btn_SortByNameClick()
{
    PostPendingRow();
    RoomTable().SortByName();
}

void TRoomTablePage::Btn_ExportNameListClick()
{
    PostPendingRow();
    const QString fileName =
        AskSaveFileName(window(), TFileKind::RoomTable, Text(u"Title_ExportNameList"), CsvFilter(), CsvSuffix,
                        SuggestedFileName(Context().Device(), CsvSuffix, QDate::currentDate()));
    if (fileName.isEmpty())
        return;
    try {
        RoomTable().WriteCsvFile(fileName);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
    ShowExportWritten(fileName);
}

void TRoomTablePage::Btn_ImportNameListClick()
{
    PostPendingRow();
    const QString fileName = AskOpenFileName(window(), TFileKind::RoomTable, Text(u"Title_ImportNameList"), CsvFilter());
    if (fileName.isEmpty())
        return;
    std::vector<TRoomTableRow> rows;
    try {
        rows = TRoomTableDocument::ReadCsvFile(fileName);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
    TakeImportedRows(rows);
    ShowInfo(FormatText(Text(u"APP_NameListRowsImported"), int(rows.size())));
}

void TRoomTablePage::TakeImportedRows(const std::vector<TRoomTableRow> &rows)
{
    // An empty table has nothing to keep: no question.
    const int before = Table().RecordCount();
    if (before == 0) {
        RoomTable().ReplaceRows(rows);
        return;
    }
    const QString question = FillPlaceholders(Text(u"APP_NameListImportChoice"),
                                              {QString::number(before), QString::number(rows.size())});
    switch (AskReplaceOrAppend(question)) {
    case TReplaceOrAppend::Replace:
        RoomTable().ReplaceRows(rows);
        break;
    case TReplaceOrAppend::Append:
        RoomTable().AppendRows(rows);
        break;
    case TReplaceOrAppend::Cancel:
        Abort();
    }
}
