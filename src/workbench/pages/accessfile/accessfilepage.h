#pragma once
// The access page's "File Operation" sub-page: a card list edited offline in a grid
// (Query_Access), kept in card files (".acd", or CSV for spreadsheets), filled by typing, by
// presenting cards at the door station's reader, or by appending the cards of the linked
// device or of another file, and downloaded to the device in place of its cards.

#include "device/devicedata.h"
#include "griddata/memorytable.h"
#include "workbench/pages/accessfile/accessfilepagedesign.h"
#include "workbench/workbenchpage.h"

#include <QString>

class QTableView;
class QTimer;
class TCardListModel;

namespace AccessFileField {
inline const QString UserCode = QStringLiteral("UserCode");
inline const QString CardNo = QStringLiteral("CardNo");
}

class TAccessFilePage : public TWorkbenchPage
{
    Q_OBJECT
public:
    explicit TAccessFilePage(TWorkbenchContext &context, QWidget *parent = nullptr);

    void ApplyLanguage() override;
    bool ShowsUpload() const override { return false; }
    // Leaving for the "Device Operation" sub-page offers to save a changed list (Cancel
    // stays); leaving the access page keeps the list as it is, unasked.
    bool CanLeave() override;
    // Coming (back) to the sub-page with "Scan From Device" on re-arms the reader.
    void Entered() override;

    // When the list differs from its file: Yes saves it, No goes on, Cancel (or a cancelled
    // file dialog) ends the calling action silently.
    void QuerySaveAccessFile();
    // Shows a card file (or imports a CSV file) as Open does once a name is chosen; a file
    // that cannot be read leaves the list as it was, with the message Open gives.
    void OpenAccessFile(const QString &fileName);

    TMemoryTable &Query_Access() { return FTable; }
    QTableView *Grid_Access() const;
    QTimer *ScanTimer() const { return FScanTimer; }
    QCheckBox *Chk_ScanFromDevice() const { return F.Chk_ScanFromDevice; }
    // The file the list belongs to; empty for an unnamed list.
    const QString &CurrentAccessFile() const { return FCurrAccessFile; }
    // The list differs from its file.
    bool AccessFileChanged() const { return FAccessFileChange; }

    // The buttons' and keys' actions, as the controls run them.
    void Btn_NewAccessFileClick();
    void Btn_OpenAccessFileClick();
    void Btn_SaveAccessFileClick();
    void Btn_SaveAsAccessFileClick();
    void Btn_ImportfromdeviceClick();
    void Btn_ImportfromFileClick();
    void Btn_AccessFileAddClick();
    void Btn_AccessFileDeleteClick();
    void Btn_ClearFileCardClick();
    void Btn_DownloadFileClick();
    // Enter in Edit_QuickCardNo.
    void QuickScanInput();
    void Chk_ScanFromDeviceClick();
    void ScanTimerTimer();

    // Appends the cards not yet in the list, in order, stopping silently at 1000 rows;
    // returns how many were added.
    int AppendCards(const TCardList &cards);

protected:
    // Enter in Edit_QuickCardNo without Shift, Ctrl or Alt.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A bulk load (Open and the appends): row checks and change marking are off until it
    // ends, on every way out; then the count is shown.
    class TBulkLoad
    {
    public:
        explicit TBulkLoad(TAccessFilePage &page) : FPage(page) { FPage.FLoadingAccess = true; }
        ~TBulkLoad()
        {
            FPage.FLoadingAccess = false;
            FPage.ShowCardCount();
        }
        TBulkLoad(const TBulkLoad &) = delete;
        TBulkLoad &operator=(const TBulkLoad &) = delete;

    private:
        TAccessFilePage &FPage;
    };

    void DeclareFields();
    void BindGrid();
    void ConnectControls();

    // Dataset events: the row checks and the change marking.
    void BeforeInsert();
    void BeforePost();
    void RowStoredOrDeleted();

    // Close and re-create the empty table; the list has no file.
    void NewCardFileList();
    void ShowCardCount();
    void ShowFileName();
    // Checks a card number as a row would be checked: false (message shown) when refused;
    // a master card ends the action.
    bool CheckCardNo(const QString &cardNo);
    // Hands a value typed into an open cell editor to the table and stores the pending row;
    // a refused row is shown, stays in editing, and ends the action.
    void PostPendingRow();
    // Puts the focus on the card-number cell of the current row with its text selected.
    void FocusCardNoCell();
    void RowRefused(const QString &message);
    // Appends one row and stores it (the row checks run unless a bulk load is running).
    void AppendRow(const QString &cardNo, const QString &userCode);
    void AppendRowAtEnd();

    // The list as a card list, in row order.
    TCardList CollectFileCards();
    void WriteCardFile(const QString &fileName);
    // Saves to the chosen name; false when the dialog was cancelled.
    bool SaveAsChosenFile();
    QString AskOpenFileName();
    // The cards of a card file or CSV file; refused CSV lines are added to refused.
    // refuseDuplicates: a card a CSV file holds twice is refused on its later line.
    TCardList ReadCardFile(const QString &fileName, QStringList &refused, bool refuseDuplicates);
    void ShowRefusedLines(const QStringList &refused);
    // Ends a bulk append: the count, and the change mark when cards came in.
    void FinishAppend(int added);

    // Every card of the device is cleared before the list is written: asks with both
    // counts (the device's from its access summary). False on No.
    bool ConfirmReplaceDeviceCards(int listCount);
    bool ResetCardScan();
    // The access page shows and its pager shows this sub-page.
    bool IsShowing() const;

    TAccessFilePageDesign F;
    TMemoryTable FTable;
    TCardListModel *FModel = nullptr;
    QTimer *FScanTimer = nullptr;
    QString FCurrAccessFile;
    bool FAccessFileChange = false;
    bool FLoadingAccess = false;
    QString FSaveCardNo;
};
