/*
 * Binds the card list document's memory table to a grid through a TCardListModel, wires the
 * buttons, the quick card-number input and a reader-polling timer to the page's actions, and runs
 * each action so it can end silently through Abort or ShowErrorAndAbort. Most actions first post
 * the row being edited (PostPendingRow), so the list's row checks run before anything is saved,
 * appended or downloaded. ChangeRows catches a refused row (EDatabaseError) and hands it to
 * RowRefused, which shows the message, focuses the card-number cell and aborts. Cards come in by
 * typing in the grid, by the quick input, from the reader while the page shows, or by appending
 * the device's or a file's cards.
 */
#include "workbench/pages/accessfile/accessfilepage.h"
#include "bus/devicelink.h"
#include "cardlist/cardrowcheck.h"
#include "dialogs/cardscantimer.h"
#include "forms/workframewidgets.h"
#include "griddata/databaseerror.h"
#include "griddata/view/datasetviewlink.h"
#include "griddata/view/dropdownlistdelegate.h"
#include "griddata/view/openeditor.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"
#include "shell/openfilename.h"
#include "shell/savefilename.h"
#include "shell/silentabort.h"
#include "shell/uiaction.h"
#include "shell/operationgate.h"
#include "shell/userprompter.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/cardchecks.h"
#include "workbench/operations/deviceinfo.h"
#include "workbench/documentnames.h"
#include "workbench/operationscope.h"
#include "workbench/pages/accessfile/cardgrid.h"
#include "workbench/workbenchcontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

// Reader polling while the sub-page shows.
constexpr int ScanIntervalMs = 100;
constexpr int CardNoColumnWidth = 160;
// Refused lines listed in one message; the rest are summed up.
constexpr int RefusedLinesShown = 20;

// Used both as the default suffix of the save dialog and for the name suggested for a list saved
// for the first time.
const QString CardFileSuffix = QStringLiteral("acd");
const QString CardFileFilter =
    QStringLiteral("Access Card File(*.acd);;CSV File(*.csv);;All File(*.*)");

} // namespace

TAccessFilePage::TAccessFilePage(TWorkbenchContext &context, QWidget *parent)
    : TWorkbenchPage(context, parent), FList(context.Device())
{
    // The page is the access pager's "File Operation" tab itself.
    setObjectName(QStringLiteral("AccessPager_File"));
    // F must be filled before BindGrid and ConnectControls, which use its widgets.
    BuildAccessFilePage(this, F);
    // A list that cannot take another card ends the running action with this message.
    FList.SetFullHandler([] { ShowErrorAndAbort(Text(u"APP_MaxCardError")); });
    BindGrid();

    // Created before ConnectControls, whose handlers call FScan and connect to its signal.
    FScan = new TCardScanTimer(context.Link(), ScanIntervalMs, this);
    FScan->Timer()->setObjectName(QStringLiteral("ScanTimer"));
    // The timer polls only while IsShowing holds, so a hidden sub-page does not read cards.
    FScan->SetPollGate([this] { return IsShowing(); });
    FScan->SetOperationView(&context.OperationView());
    ConnectControls();

    // Shows the count once at start; CountChanged only updates it after later changes.
    ShowCardCount();
    ApplyLanguage();
}

void TAccessFilePage::BindGrid()
{
    TCardGridView *grid = F.Grid_Access;
    // The model shows the table's two fields; the grid is its parent and owns it.
    FModel = new TCardListModel(FList.Table(), {AccessFileField::CardNo, AccessFileField::UserCode}, grid);
    TDataSetViewLink::Bind(*grid, *FModel);
    // The default delegate and the user-code delegate both move to the next cell on Enter, so
    // typing a row goes card number, then user code.
    if (auto *delegate = qobject_cast<TDataSetItemDelegate *>(grid->itemDelegate()))
        delegate->SetEnterMovesToNextCell(true);
    auto *userCodes = new TDropDownListDelegate(UserCodeItems(), grid);
    userCodes->SetEnterMovesToNextCell(true);
    // The column is looked up by field, so the delegate follows the field if the column order
    // changes.
    grid->setItemDelegateForColumn(FModel->ColumnOfField(AccessFileField::UserCode), userCodes);
    grid->setTabKeyNavigation(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The editor of the current cell is always open.
    grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                          | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(FModel->ColumnOfField(AccessFileField::CardNo), CardNoColumnWidth);
    // The row height is the font height plus 10 pixels, leaving room for an open editor.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 10);
    // The refusal runs inside RunUiAction, so RowRefused's abort ends only this edit, not the
    // whole event loop.
    connect(FModel, &TDataSetTableModel::EditRefused, this,
            [this](const QModelIndex &, const QString &message) { RunUiAction([&] { RowRefused(message); }); });
    connect(grid, &TCardGridView::AppendRowRequested, this, UiSlot([this] { AppendRowAtEnd(); }));
    connect(grid, &TCardGridView::PressedOutsideCells, this, UiSlot([this] { PostPendingRow(); }));
}

void TAccessFilePage::ConnectControls()
{
    // Each button runs its member action inside UiSlot, where a silent abort ends just that click.
    const auto wire = [this](QPushButton *button, void (TAccessFilePage::*action)()) {
        connect(button, &QPushButton::clicked, this, UiSlot([this, action] { (this->*action)(); }));
    };
    wire(F.Btn_NewAccessFile, &TAccessFilePage::Btn_NewAccessFileClick);
    wire(F.Btn_OpenAccessFile, &TAccessFilePage::Btn_OpenAccessFileClick);
    wire(F.Btn_SaveAccessFile, &TAccessFilePage::Btn_SaveAccessFileClick);
    wire(F.Btn_SaveAsAccessFile, &TAccessFilePage::Btn_SaveAsAccessFileClick);
    wire(F.Btn_Importfromdevice, &TAccessFilePage::Btn_ImportfromdeviceClick);
    wire(F.Btn_ImportfromFile, &TAccessFilePage::Btn_ImportfromFileClick);
    wire(F.Btn_AccessFileAdd, &TAccessFilePage::Btn_AccessFileAddClick);
    wire(F.Btn_AccessFileDelete, &TAccessFilePage::Btn_AccessFileDeleteClick);
    wire(F.Btn_ClearFileCard, &TAccessFilePage::Btn_ClearFileCardClick);
    wire(F.Btn_DownloadFile, &TAccessFilePage::Btn_DownloadFileClick);
    // clicked comes only from the user; toggled below also fires when code unchecks the box, for
    // example in Closing.
    connect(F.Chk_ScanFromDevice, &QCheckBox::clicked, this, UiSlot([this] { Chk_ScanFromDeviceClick(); }));
    // No polling goes on behind an unchecked box, however it was unchecked.
    connect(F.Chk_ScanFromDevice, &QCheckBox::toggled, this, [this](bool checked) {
        if (!checked)
            FScan->Stop();
    });
    connect(FScan, &TCardScanTimer::CardScanned, this,
            [this](const QString &cardNo) { RunUiAction([&] { TakeScannedCard(cardNo); }); });
    connect(&FList, &TCardListDocument::CountChanged, this, [this] { ShowCardCount(); });
    // Lets eventFilter catch Enter in the quick input.
    F.Edit_QuickCardNo->installEventFilter(this);
}

QTableView *TAccessFilePage::Grid_Access() const
{
    return F.Grid_Access;
}

QTimer *TAccessFilePage::ScanTimer() const
{
    return FScan->Timer();
}

void TAccessFilePage::ApplyLanguage()
{
    F.GB_CardList->setTitle(Text(u"Label_GB_CardList"));
    SetAccessibleCaption(F.Grid_Access, Text(u"Label_GB_CardList"));
    F.GB_QuickScanInput->setTitle(Text(u"Label_PQuickScanInput"));
    // Labels and buttons use their object names as text keys.
    for (QLabel *label : {F.Label_PCurrFileName, F.Label_PTotalCardCount, F.Label_PUserCode, F.Label_PCardNo})
        label->setText(Text(label->objectName()));
    for (QPushButton *button : {F.Btn_NewAccessFile, F.Btn_OpenAccessFile, F.Btn_SaveAccessFile,
                                F.Btn_SaveAsAccessFile, F.Btn_Importfromdevice, F.Btn_ImportfromFile,
                                F.Btn_DownloadFile, F.Btn_AccessFileAdd, F.Btn_AccessFileDelete,
                                F.Btn_ClearFileCard})
        button->setText(Text(button->objectName()));
    F.Chk_ScanFromDevice->setText(Text(u"Label_Chk_ScanFromDevice"));
    // The display labels become the grid's column headers in the current language.
    FList.Table().FieldByName(AccessFileField::UserCode).SetDisplayLabel(Text(u"Field_Query_AccessUserCode"));
    FList.Table().FieldByName(AccessFileField::CardNo).SetDisplayLabel(Text(u"Field_Query_AccessCardNo"));
    // Called again because the text for an unnamed list depends on the language.
    ShowFileName();
}

// --- Rows ----------------------------------------------------------------------------------

bool TAccessFilePage::CheckCardNo(const QString &cardNo)
{
    // An empty key means the card number would be accepted as a row.
    const QString key = FList.RowErrorKey(cardNo);
    if (key.isEmpty())
        return true;
    // A master-card refusal ends the whole action; any other refusal is shown and reported as
    // false.
    if (IsMasterCardRefusal(key))
        ShowErrorAndAbort(Text(key));
    ShowError(Text(key));
    return false;
}

void TAccessFilePage::PostPendingRow()
{
    // The typed value sits in the editor until committed; without this a change just typed would
    // not reach the table.
    CommitOpenEditor(*F.Grid_Access);
    TMemoryTable &table = FList.Table();
    // Nothing is pending when the table is not in an edit or insert state.
    if (!table.IsEditing())
        return;
    // An untouched new row is dropped, an unchanged one left as it was.
    ChangeRows([&] { table.CheckBrowseMode(); });
}

template <class TChange>
auto TAccessFilePage::ChangeRows(TChange &&change) -> decltype(change())
{
    try {
        // Returns whatever change returns; RowRefused never returns, so no value is needed after
        // the catch.
        return change();
    } catch (const EDatabaseError &refusal) {
        RowRefused(refusal.Message());
    }
}

void TAccessFilePage::RowRefused(const QString &message)
{
    // An empty message only moves the focus and aborts.
    if (!message.isEmpty())
        ShowError(message);
    FocusCardNoCell();
    Abort();
}

void TAccessFilePage::FocusCardNoCell()
{
    // A row of -1 (no current row) or past the model's rows leaves the focus where it is.
    const int row = FList.Table().CurrentRow();
    if (row < 0 || row >= FModel->rowCount())
        return;
    TCardGridView *grid = F.Grid_Access;
    const QModelIndex cell = FModel->index(row, FModel->ColumnOfField(AccessFileField::CardNo));
    grid->setFocus();
    // The index is set only when it differs; OpenCurrentEditor then opens the editor in either
    // case.
    if (grid->currentIndex() != cell)
        grid->setCurrentIndex(cell);
    grid->OpenCurrentEditor();
    // With the text selected, the next keystroke replaces the refused number instead of adding to
    // it.
    if (auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell))) {
        editor->setFocus();
        editor->selectAll();
    }
}

void TAccessFilePage::AppendRowAtEnd()
{
    // A refused pending row aborts here, before an empty row is added.
    PostPendingRow();
    FList.Table().Append();
    // The new row is the current one, so its card-number cell gets the focus and an open editor.
    const QModelIndex cell = FModel->index(FList.Table().CurrentRow(), FModel->ColumnOfField(AccessFileField::CardNo));
    F.Grid_Access->setFocus();
    F.Grid_Access->setCurrentIndex(cell);
    F.Grid_Access->OpenCurrentEditor();
}

// --- The list and its file -----------------------------------------------------------------

void TAccessFilePage::ShowCardCount()
{
    F.Label_CardCount->setText(QString::number(FList.Count()));
}

void TAccessFilePage::ShowFileName()
{
    const QString &fileName = FList.FileName();
    // The tooltip holds the full path, since the label may be cut; an unnamed list gets an empty
    // tooltip.
    F.Label_CurrentAccessFile->setText(fileName.isEmpty() ? Text(u"APP_UnNamed") : fileName);
    F.Label_CurrentAccessFile->setToolTip(fileName);
}

void TAccessFilePage::SaveTo(const QString &fileName)
{
    // A refused row aborts before anything is written.
    PostPendingRow();
    try {
        FList.SaveAs(fileName);
    } catch (const EFileError &error) {
        // On a write error the action ends here and the shown file name stays as it was.
        ShowErrorAndAbort(error.UserText());
    }
    ShowFileName();
}

QString TAccessFilePage::AskCardFileName(const QString &title)
{
    return AskOpenFileName(window(), TFileKind::CardFile, title, CardFileFilter);
}

bool TAccessFilePage::SaveAsChosenFile()
{
    // A file saved before is offered where it is; a new list under the project's name.
    const QString suggestion =
        FList.FileName().isEmpty() ? SuggestedFileName(Context().Device(), CardFileSuffix) : FList.FileName();
    const QString fileName = AskSaveFileName(window(), TFileKind::CardFile, Text(u"Title_SaveCardFile"),
                                             CardFileFilter, CardFileSuffix, suggestion);
    // A cancelled dialog saves nothing; QuerySaveAccessFile then sees the list still changed.
    if (fileName.isEmpty())
        return false;
    SaveTo(fileName);
    return true;
}

TCardFileContents TAccessFilePage::ReadCardFile(const QString &fileName)
{
    try {
        // Appending: a card the file holds twice is taken once, as a card already listed is.
        return FList.Read(fileName, false);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
}

void TAccessFilePage::ShowRefusedLines(const QStringList &refused)
{
    if (refused.isEmpty())
        return;
    // For example, 25 refused lines show the first 20 and then an ellipsis line.
    QStringList shown = refused.mid(0, RefusedLinesShown);
    if (refused.size() > RefusedLinesShown)
        shown.append(QStringLiteral("…"));
    ShowError(Text(u"APP_CardCsvRefusedLines") + u'\n' + shown.join(u'\n'));
}

int TAccessFilePage::AppendCards(const TCardList &cards)
{
    // A row refused during the append ends the action through RowRefused.
    return ChangeRows([&] { return FList.Append(cards); });
}

void TAccessFilePage::FinishAppend(int added)
{
    // The count is shown even when it is 0.
    ShowInfo(FormatText(Text(u"APP_ImportAccessSucc"), added));
    // Cards that came in are in no file yet: closing must not lose them unasked.
    if (added > 0)
        FList.MarkChanged();
}

// --- Buttons -------------------------------------------------------------------------------

void TAccessFilePage::QuerySaveAccessFile()
{
    // Posting first makes a value just typed count as a change.
    PostPendingRow();
    if (!FList.Changed())
        return;
    switch (ConfirmYesNoCancel(Text(u"APP_QuerySaveAccessFile"))) {
    case IDYES:
        // May open the save dialog when the list has no file yet.
        Btn_SaveAccessFileClick();
        // A cancelled file dialog saved nothing: the list must not be dropped.
        if (FList.Changed())
            Abort();
        break;
    case IDNO:
        break;
    default:
        // Cancel, or closing the question, ends the calling action before it drops the list.
        Abort();
    }
}

void TAccessFilePage::Btn_NewAccessFileClick()
{
    // An aborted query leaves the list untouched; New runs only after Yes (saved) or No.
    QuerySaveAccessFile();
    FList.New();
    ShowFileName();
}

void TAccessFilePage::Btn_OpenAccessFileClick()
{
    QuerySaveAccessFile();
    const QString fileName = AskCardFileName(Text(u"Title_OpenCardFile"));
    // A cancelled dialog keeps the current list, even when it was just saved.
    if (fileName.isEmpty())
        return;
    OpenAccessFile(fileName);
}

void TAccessFilePage::OpenAccessFile(const QString &fileName)
{
    // The 1001st card ends the load with its message; the rows so far stay, unnamed.
    const auto showName = qScopeGuard([this] { ShowFileName(); });
    QStringList refused;
    try {
        // Row refusals go through ChangeRows; file errors are caught by the outer try.
        refused = ChangeRows([&] { return FList.Open(fileName); });
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
    // Reached only when the file was read; lines the file could not give as cards are listed.
    ShowRefusedLines(refused);
}

void TAccessFilePage::Btn_SaveAccessFileClick()
{
    // A list with no file name is saved through the Save As dialog.
    if (FList.FileName().isEmpty()) {
        SaveAsChosenFile();
        return;
    }
    SaveTo(FList.FileName());
}

void TAccessFilePage::Btn_SaveAsAccessFileClick()
{
    SaveAsChosenFile();
}

void TAccessFilePage::Btn_ImportfromdeviceClick()
{
    TDeviceLink &link = Context().Link();
    // A failed check ends the action before anything is read from the device.
    RunDeviceOperation(Context(), [&] {
        CheckDeviceLinked(link);
        CheckAccessSupport(link);
    });
    // The bulk load does not check rows: a pending one is checked now.
    PostPendingRow();
    // Stopped before all cards came: the list stays as it was.
    const std::optional<TDeviceCards> device =
        AwaitDeviceOperation(Context(), [&] { return ReadDeviceCards(link, Context().Progress()); })
            .Take(QStringLiteral("APP_AppendCancelled"));
    // An empty result means the read was stopped; the list is left unchanged.
    if (!device)
        return;
    FinishAppend(AppendCards(device->Cards));
}

void TAccessFilePage::Btn_ImportfromFileClick()
{
    // Posted before the dialog, so a refused row ends the action before a file is asked for.
    PostPendingRow();
    const QString fileName = AskCardFileName(Text(u"Title_AppendCardFile"));
    if (fileName.isEmpty())
        return;
    const TCardFileContents contents = ReadCardFile(fileName);
    const int added = AppendCards(contents.Cards);
    // Refused lines are shown after the cards are appended, then the count of cards added.
    ShowRefusedLines(contents.Refused);
    FinishAppend(added);
}

void TAccessFilePage::Btn_AccessFileAddClick()
{
    AppendRowAtEnd();
}

void TAccessFilePage::Btn_AccessFileDeleteClick()
{
    TMemoryTable &table = FList.Table();
    // A row still being inserted is dropped without asking; only stored rows need the
    // confirmation.
    if (table.State() == TDataSetState::dsInsert) {
        table.Cancel();
    } else {
        // An empty table, or No, deletes nothing.
        if (table.RecordCount() == 0
            || !ConfirmDestructive(FillPlaceholders(Text(u"APP_ConfirmDeleteCardNo"),
                                                    {table.FieldByName(AccessFileField::CardNo).AsString()})))
            return;
        table.Delete();
    }
    // No cell of the next row is left open for typing over.
    F.Grid_Access->CloseCurrentEditor();
}

void TAccessFilePage::Btn_ClearFileCardClick()
{
    // The question gives the number of cards; an empty list asks nothing.
    if (FList.Count() == 0
        || !ConfirmDestructive(FormatText(Text(u"APP_ConfirmClearListCards"), FList.Count())))
        return;
    FList.RemoveAll();
}

void TAccessFilePage::Btn_DownloadFileClick()
{
    PostPendingRow();
    // The station must be linked before the list is checked or the device's cards are read.
    RequireLinkedStation(Context());
    const TCardList cards = FList.Cards();
    // An empty list would only clear the station.
    if (cards.empty()) {
        ShowInfo(Text(u"APP_CardListEmpty"));
        return;
    }
    // The device's cards are cleared first: a list it cannot take is refused before.
    if (const std::optional<TCardListProblem> problem = CheckCardsForDevice(cards)) {
        ShowError(Text(problem->Key));
        // Row counts from 1, and 0 means no single row; for example Row 3 moves to table row 2 and
        // focuses its card number.
        if (problem->Row > 0) {
            FList.Table().MoveTo(problem->Row - 1);
            FocusCardNoCell();
        }
        // Ends the action so the device's cards are never cleared for a list it would refuse.
        Abort();
    }
    if (!ConfirmReplaceDeviceCards(int(cards.size())))
        return;
    // Reached only after the user confirmed; the cancel and failure keys name the messages for a
    // stopped or failed download.
    RunCardsChange(
        Context(), [&] { RestoreDeviceCards(Context().Link(), cards, Context().Progress(), SafetyCopyChoice()); },
        QStringLiteral("APP_CardDownloadCancelled"), QStringLiteral("APP_CardDownloadFailed"));
    // Shown only when RunCardsChange returned, that is, when the download was not stopped and did
    // not fail.
    ShowInfo(Text(u"APP_DownloadSucc"));
}

bool TAccessFilePage::ConfirmReplaceDeviceCards(int listCount)
{
    TDeviceLink &link = Context().Link();
    // The access summary is read inside a device operation, the same way the other reads are run.
    const std::unique_ptr<TDeviceCmd_C0_R> info = RunDeviceOperation(Context(), [&] { return ReadAccessInfo(link); });
    // The device's card count means nothing on a station without access control, so the action
    // ends here.
    if (!info->HaveAccess)
        ShowErrorAndAbort(Text(u"APP_NotSupportAccess"));
    // The question shows both counts on two lines: the device's cards to be cleared and the list's
    // cards to be written.
    return ConfirmDestructive(FormatText(Text(u"APP_DeviceCardsToClear"), info->CardCount) + u'\n'
                              + FormatText(Text(u"APP_ConfirmDownloadCards"), listCount));
}

// --- Quick input and the reader ------------------------------------------------------------

bool TAccessFilePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == F.Edit_QuickCardNo && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter and the keypad's Enter both count; with Shift, Ctrl or Alt the key goes to the
        // line edit as usual.
        if (enter && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            RunUiAction([this] { QuickScanInput(); });
            // Returning true consumes the key, so the line edit does not also handle it.
            return true;
        }
    }
    return TWorkbenchPage::eventFilter(watched, event);
}

void TAccessFilePage::QuickScanInput()
{
    // Only the last card-number digits are kept, as the validator keeps them.
    const QString cardNo = LastCardNoDigits(F.Edit_QuickCardNo->text().trimmed());
    // An empty or refused number leaves the text in the box for correcting.
    if (cardNo.isEmpty() || !CheckCardNo(cardNo))
        return;
    // Posted before the duplicate check, so a card just typed in the grid counts as listed.
    PostPendingRow();
    // A duplicate keeps its text in the box and adds nothing.
    if (FList.Contains(cardNo)) {
        ShowError(Text(u"APP_AlreadyExistsCardNo"));
    } else {
        // The row gets the user code chosen in the combo box.
        ChangeRows([&] { FList.AppendCard(cardNo, F.CB_QuickUserCode->currentText()); });
        F.Edit_QuickCardNo->clear();
    }
    // The next card (a reader types digits and Enter) goes into the quick input again.
    F.Grid_Access->CloseCurrentEditor();
    F.Edit_QuickCardNo->setFocus();
}

void TAccessFilePage::Closing()
{
    FScan->Stop();
    // Unchecking fires toggled, which stops the scan too; clicked is not emitted.
    F.Chk_ScanFromDevice->setChecked(false);
}

void TAccessFilePage::Chk_ScanFromDeviceClick()
{
    const bool linked = Context().Link().DeviceLinked();
    // Short-circuit order: the reader is armed only when the device is linked and the box is
    // checked, and polling starts only if arming succeeds.
    if (linked && F.Chk_ScanFromDevice->isChecked() && FScan->ArmReader()) {
        FScan->Start();
        return;
    }
    // Unchecked, not linked, or the reader not armed: no polling goes on behind an
    // unchecked box.
    F.Chk_ScanFromDevice->setChecked(false);
    FScan->Stop();
}

bool TAccessFilePage::IsShowing() const
{
    // Walks up the parent chain; any stacked widget on the way that shows another child means this
    // page is hidden. For example, when the sub-pager shows "Device Operation" this returns false.
    for (const QWidget *widget = this; widget->parentWidget(); widget = widget->parentWidget()) {
        const auto *pager = qobject_cast<const QStackedWidget *>(widget->parentWidget());
        if (pager && pager->currentWidget() != widget)
            return false;
    }
    return true;
}

void TAccessFilePage::TakeScannedCard(const QString &cardNo)
{
    // A scanned card takes the same path as a number typed and confirmed with Enter.
    F.Edit_QuickCardNo->setText(cardNo);
    QuickScanInput();
}

bool TAccessFilePage::CanLeave()
{
    // The pager already shows the page chosen: another sub-page, not another page.
    const auto *pager = qobject_cast<const QStackedWidget *>(parentWidget());
    // Asks only when the sub-pager already shows another sub-page; a Cancel aborts in
    // QuerySaveAccessFile, so the return value is always true.
    if (pager && pager->currentWidget() != this)
        QuerySaveAccessFile();
    return true;
}

void TAccessFilePage::Entered()
{
    // Only re-arms the reader; it does not start the timer again.
    if (F.Chk_ScanFromDevice->isChecked() && Context().Link().DeviceLinked())
        FScan->ArmReader();
}
