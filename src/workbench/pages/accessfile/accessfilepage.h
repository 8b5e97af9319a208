#pragma once
// The access page's "File Operation" sub-page: the card list (TCardListDocument) edited
// offline in a grid, kept in card files (".acd", or CSV for spreadsheets), filled by
// typing, by presenting cards at the door station's reader, or by appending the cards of
// the linked device or of another file, and downloaded to the device in place of its cards.
// The page asks and tells the user; the list keeps the rows, their file and their checks.

#include "cardlist/cardlistdocument.h"
#include "workbench/pages/accessfile/accessfilepagedesign.h"
#include "workbench/workbenchpage.h"

#include <QString>

class QTableView;
class QTimer;
class TCardListModel;
class TCardScanTimer;

namespace AccessFileField = CardListField;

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
    // The reader scan stops and "Scan From Device" goes off.
    void Closing() override;

    // When the list differs from its file: Yes saves it, No goes on, Cancel (or a cancelled
    // file dialog) ends the calling action silently.
    void QuerySaveAccessFile();
    void CommitEdits() override { PostPendingRow(); }
    // Shows a card file (or imports a CSV file) as Open does once a name is chosen; a file
    // that cannot be read leaves the list as it was, with the message Open gives.
    void OpenAccessFile(const QString &fileName);

    TCardListDocument &CardList() { return FList; }
    TMemoryTable &Query_Access() { return FList.Table(); }
    QTableView *Grid_Access() const;
    QTimer *ScanTimer() const;
    QCheckBox *Chk_ScanFromDevice() const { return F.Chk_ScanFromDevice; }
    const QString &CurrentAccessFile() const { return FList.FileName(); }
    bool AccessFileChanged() const { return FList.Changed(); }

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

    // Appends the cards not yet in the list (see TCardListDocument::Append).
    int AppendCards(const TCardList &cards);

protected:
    // Enter in Edit_QuickCardNo without Shift, Ctrl or Alt.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BindGrid();
    void ConnectControls();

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
    [[noreturn]] void RowRefused(const QString &message);
    // Runs a change of the list's rows; a refused row is shown as the grid shows it, and
    // ends the action.
    template <class TChange>
    auto ChangeRows(TChange &&change) -> decltype(change());
    void AppendRowAtEnd();

    // Saves to the chosen name; false when the dialog was cancelled.
    bool SaveAsChosenFile();
    void SaveTo(const QString &fileName);
    // A card file to read, asked with title; empty when the dialog was cancelled.
    QString AskCardFileName(const QString &title);
    // The cards of a file; a file that cannot be read ends the action with its message.
    TCardFileContents ReadCardFile(const QString &fileName);
    void ShowRefusedLines(const QStringList &refused);
    // Ends a bulk append: the count, and the change mark when cards came in.
    void FinishAppend(int added);

    // Every card of the device is cleared before the list is written: asks with both
    // counts (the device's from its access summary). False on No.
    bool ConfirmReplaceDeviceCards(int listCount);
    // A card presented at the reader goes into the quick input.
    void TakeScannedCard(const QString &cardNo);
    // The access page shows and its pager shows this sub-page.
    bool IsShowing() const;

    TAccessFilePageDesign F;
    TCardListDocument FList;
    TCardListModel *FModel = nullptr;
    TCardScanTimer *FScan = nullptr;
};
