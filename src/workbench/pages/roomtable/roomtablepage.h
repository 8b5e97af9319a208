#pragma once
// The "Room Table" page: a view over the room-table document (TRoomTableDocument, which
// owns the rows and their change marks): the rows as a grid, edited in place, downloaded to
// the door station, sorted, and exchanged with CSV files.

#include "roomtable/roomtabledocument.h"
#include "workbench/workbenchpage.h"

class QCheckBox;
class QPushButton;
class QTableView;
class TDataSetTableModel;

class TRoomTablePage : public TWorkbenchPage
{
    Q_OBJECT
public:
    explicit TRoomTablePage(TWorkbenchContext &context, QWidget *parent = nullptr);

    // The record's name list into the rows (TRoomTableDocument::ShowNameList).
    void ShowRecord() override;
    // Every row into the record's name list; a value the table refuses is shown and ends
    // the user's action.
    void TakeRecord() override;
    void CommitEdits() override;
    // The rows go into the record on leaving, so that the other pages (the Debug page's
    // names) see the table as it is now; a refused cell keeps the page.
    bool CanLeave() override
    {
        TakeRecord();
        return true;
    }
    void ApplyLanguage() override;

    TMemoryTable &Query_RoomTable() { return RoomTable().Table(); }
    QTableView *Grid_RoomTable() const { return FGrid; }

    // The buttons' actions, as the buttons run them.
    void Btn_DownloadRoomTableClick();
    void Btn_RT_InsertClick();
    void Btn_RT_EditClick();
    void Btn_RT_DeleteClick();
    void Btn_ImportNameListClick();
    void Btn_ExportNameListClick();
    void Btn_SortByRoomNoClick();
    void Btn_SortByNameClick();

protected:
    // The Delete key in the grid (outside a cell editor) deletes the selected rows.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TRoomTableDocument &RoomTable() const;
    TMemoryTable &Table() const { return RoomTable().Table(); }
    void BuildDesign();
    void ConnectButtons();
    // Hands a value typed into an open cell editor to the table; a refusal ends the action.
    void CommitOpenEditor();
    // Stores the row being edited; a refusal is shown and ends the action.
    void PostPendingRow();
    // The display rows with a selected cell, in order; the current row when none is.
    QList<int> SelectedRows() const;
    // Deletes display rows (ascending) after one question with their count; a row being
    // inserted goes without a question, as nothing of it is stored yet.
    void DeleteRows(QList<int> rows);
    // The file's rows after the table's or in their place, as the user chooses.
    void TakeImportedRows(const std::vector<TRoomTableRow> &rows);

    TDataSetTableModel *FModel = nullptr;
    QTableView *FGrid = nullptr;
    QPushButton *FBtn_DownloadRoomTable = nullptr;
    QPushButton *FBtn_RT_Insert = nullptr;
    QPushButton *FBtn_RT_Edit = nullptr;
    QPushButton *FBtn_RT_Delete = nullptr;
    QPushButton *FBtn_ImportNameList = nullptr;
    QPushButton *FBtn_ExportNameList = nullptr;
    QPushButton *FBtn_SortByRoomNo = nullptr;
    QPushButton *FBtn_SortByName = nullptr;
    QCheckBox *Fchk_RightStrCode = nullptr;
};
