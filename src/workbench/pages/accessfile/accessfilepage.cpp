#include "workbench/pages/accessfile/accessfilepage.h"

#include "shell/messagehelpers.h"
#include "shell/savefilename.h"
#include "shell/silentabort.h"
#include "shell/uiaction.h"
#include "shell/userprompter.h"
#include "bus/devicelink.h"
#include "device/devicefileerror.h"
#include "griddata/databaseerror.h"
#include "griddata/checkedtextfield.h"
#include "griddata/view/datasetviewlink.h"
#include "griddata/view/dropdownlistdelegate.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "shell/operationgate.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/cardchecks.h"
#include "workbench/operations/cardreaderscan.h"
#include "workbench/operations/deviceinfo.h"
#include "workbench/operationscope.h"
#include "workbench/pages/accessfile/cardgrid.h"
#include "workbench/pages/accessfile/cardlistcsv.h"
#include "workbench/pages/accessfile/cardrowcheck.h"
#include "workbench/workbenchcontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Reader polling while the sub-page shows.
constexpr int ScanIntervalMs = 100;
constexpr int UserCodeSize = 10;
constexpr int CardNoSize = 20;
constexpr int CardNoColumnWidth = 160;
// Refused lines listed in one message; the rest are summed up.
constexpr int RefusedLinesShown = 20;

const QString NewRowUserCode = QStringLiteral("00");
const QString CardFileSuffix = QStringLiteral("acd");
const QString OpenDialogTitle = QStringLiteral("Open");
const QString SaveDialogTitle = QStringLiteral("Save");
const QString CardFileFilter =
    QStringLiteral("Access Card File(*.acd);;CSV File(*.csv);;All File(*.*)");

} // namespace

TAccessFilePage::TAccessFilePage(TWorkbenchContext &context, QWidget *parent) : TWorkbenchPage(context, parent)
{
    // The page is the access pager's "File Operation" tab itself.
    setObjectName(QStringLiteral("AccessPager_File"));
    FTable.setObjectName(QStringLiteral("Query_Access"));
    BuildAccessFilePage(this, F);
    DeclareFields();
    BindGrid();

    FScanTimer = new QTimer(this);
    FScanTimer->setObjectName(QStringLiteral("ScanTimer"));
    FScanTimer->setInterval(ScanIntervalMs);
    ConnectControls();

    NewCardFileList();
    FAccessFileChange = false;
    ApplyLanguage();
}

void TAccessFilePage::DeclareFields()
{
    auto &userCode = FTable.AddField<TWideStringField>(AccessFileField::UserCode, UserCodeSize);
    userCode.SetDisplayLabel(QStringLiteral("User Code"));
    auto &cardNo = FTable.AddField<TCheckedTextField>(AccessFileField::CardNo, CardNoSize);
    cardNo.SetDisplayLabel(QStringLiteral("Card No."));
    cardNo.SetRequired(true);
    // A reader or a typed prefix may give more digits: the card number is the last 8.
    cardNo.SetBeforeAssignValue([](TField &, QVariant &value) {
        if (value.isValid())
            value = LastCardNoDigits(value.toString());
    });

    FTable.SetAfterOpen([this](TDataSet &) { ShowCardCount(); });
    FTable.SetBeforeInsert([this](TDataSet &) { BeforeInsert(); });
    FTable.SetOnNewRecord([](TDataSet &table) { table.FieldByName(AccessFileField::UserCode).SetAsString(NewRowUserCode); });
    FTable.SetAfterEdit([this](TDataSet &table) { FSaveCardNo = table.FieldByName(AccessFileField::CardNo).AsString(); });
    FTable.SetBeforePost([this](TDataSet &) { BeforePost(); });
    FTable.SetAfterPost([this](TDataSet &) { RowStoredOrDeleted(); });
    FTable.SetAfterDelete([this](TDataSet &) { RowStoredOrDeleted(); });
}

void TAccessFilePage::BindGrid()
{
    TCardGridView *grid = F.Grid_Access;
    FModel = new TCardListModel(FTable, {AccessFileField::CardNo, AccessFileField::UserCode}, grid);
    TDataSetViewLink::Bind(*grid, *FModel);
    if (auto *delegate = qobject_cast<TDataSetItemDelegate *>(grid->itemDelegate()))
        delegate->SetEnterMovesToNextCell(true);
    auto *userCodes = new TDropDownListDelegate(UserCodeItems(), grid);
    userCodes->SetEnterMovesToNextCell(true);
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
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 10);
    connect(FModel, &TDataSetTableModel::EditRefused, this,
            [this](const QModelIndex &, const QString &message) { RunUiAction([&] { RowRefused(message); }); });
    connect(grid, &TCardGridView::AppendRowRequested, this, UiSlot([this] { AppendRowAtEnd(); }));
    connect(grid, &TCardGridView::PressedOutsideCells, this, UiSlot([this] { PostPendingRow(); }));
}

void TAccessFilePage::ConnectControls()
{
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
    connect(F.Chk_ScanFromDevice, &QCheckBox::clicked, this, UiSlot([this] { Chk_ScanFromDeviceClick(); }));
    // A tick during a device operation waits for its end.
    connect(FScanTimer, &QTimer::timeout, this, WhenIdleSlot(this, [this] { ScanTimerTimer(); }));
    F.Edit_QuickCardNo->installEventFilter(this);
}

QTableView *TAccessFilePage::Grid_Access() const
{
    return F.Grid_Access;
}

void TAccessFilePage::ApplyLanguage()
{
    F.GB_CardList->setTitle(Text(u"Label_GB_CardList"));
    F.GB_QuickScanInput->setTitle(Text(u"Label_PQuickScanInput"));
    for (QLabel *label : {F.Label_PCurrFileName, F.Label_PTotalCardCount, F.Label_PUserCode, F.Label_PCardNo})
        label->setText(Text(label->objectName()));
    for (QPushButton *button : {F.Btn_NewAccessFile, F.Btn_OpenAccessFile, F.Btn_SaveAccessFile,
                                F.Btn_SaveAsAccessFile, F.Btn_Importfromdevice, F.Btn_ImportfromFile,
                                F.Btn_DownloadFile, F.Btn_AccessFileAdd, F.Btn_AccessFileDelete,
                                F.Btn_ClearFileCard})
        button->setText(Text(button->objectName()));
    F.Chk_ScanFromDevice->setText(Text(u"Label_Chk_ScanFromDevice"));
    FTable.FieldByName(AccessFileField::UserCode).SetDisplayLabel(Text(u"Field_Query_AccessUserCode"));
    FTable.FieldByName(AccessFileField::CardNo).SetDisplayLabel(Text(u"Field_Query_AccessCardNo"));
    ShowFileName();
}

// --- Row checks and change marking ---------------------------------------------------------

void TAccessFilePage::BeforeInsert()
{
    if (FTable.RecordCount() >= DeviceCardCapacity)
        ShowErrorAndAbort(Text(u"APP_MaxCardError"));
}

void TAccessFilePage::BeforePost()
{
    if (FLoadingAccess)
        return;
    const QString cardNo = FTable.FieldByName(AccessFileField::CardNo).AsString();
    // Changing only the user code of a stored row finds the row itself: no duplicate.
    const bool numberChanged = FTable.State() == TDataSetState::dsInsert || cardNo != FSaveCardNo;
    if (numberChanged && FTable.UnderFindRecord(AccessFileField::CardNo, cardNo, QString(), QString()))
        throw EDatabaseError(Text(u"APP_AlreadyExistsCardNo"));
    const TDevice_VQL27X &device = Context().Device();
    if (const QString key = CardRowErrorKey(cardNo, device.MCard_Add, device.MCard_Del); !key.isEmpty())
        throw EDatabaseError(Text(key));
}

void TAccessFilePage::RowStoredOrDeleted()
{
    if (FLoadingAccess)
        return;
    FAccessFileChange = true;
    ShowCardCount();
}

bool TAccessFilePage::CheckCardNo(const QString &cardNo)
{
    const TDevice_VQL27X &device = Context().Device();
    const QString key = CardRowErrorKey(cardNo, device.MCard_Add, device.MCard_Del);
    if (key.isEmpty())
        return true;
    if (IsMasterCardRefusal(key))
        ShowErrorAndAbort(Text(key));
    ShowError(Text(key));
    return false;
}

void TAccessFilePage::PostPendingRow()
{
    F.Grid_Access->CommitCurrentEditor();
    if (!FTable.IsEditing())
        return;
    try {
        // An untouched new row is dropped, an unchanged one left as it was.
        FTable.CheckBrowseMode();
    } catch (const EDatabaseError &refusal) {
        RowRefused(refusal.Message());
    }
}

void TAccessFilePage::RowRefused(const QString &message)
{
    if (!message.isEmpty())
        ShowError(message);
    FocusCardNoCell();
    Abort();
}

void TAccessFilePage::FocusCardNoCell()
{
    const int row = FTable.CurrentRow();
    if (row < 0 || row >= FModel->rowCount())
        return;
    TCardGridView *grid = F.Grid_Access;
    const QModelIndex cell = FModel->index(row, FModel->ColumnOfField(AccessFileField::CardNo));
    grid->setFocus();
    if (grid->currentIndex() != cell)
        grid->setCurrentIndex(cell);
    grid->OpenCurrentEditor();
    if (auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell))) {
        editor->setFocus();
        editor->selectAll();
    }
}

void TAccessFilePage::AppendRow(const QString &cardNo, const QString &userCode)
{
    try {
        FTable.Append();
        FTable.FieldByName(AccessFileField::CardNo).SetAsString(cardNo);
        FTable.FieldByName(AccessFileField::UserCode).SetAsString(userCode);
        FTable.Post();
    } catch (const EDatabaseError &refusal) {
        RowRefused(refusal.Message());
    }
}

void TAccessFilePage::AppendRowAtEnd()
{
    PostPendingRow();
    FTable.Append();
    const QModelIndex cell = FModel->index(FTable.CurrentRow(), FModel->ColumnOfField(AccessFileField::CardNo));
    F.Grid_Access->setFocus();
    F.Grid_Access->setCurrentIndex(cell);
    F.Grid_Access->OpenCurrentEditor();
}

// --- The list and its file -----------------------------------------------------------------

void TAccessFilePage::NewCardFileList()
{
    FTable.Close();
    FTable.CreateDataSet();
    FCurrAccessFile.clear();
    ShowFileName();
}

void TAccessFilePage::ShowCardCount()
{
    F.Label_CardCount->setText(QString::number(FTable.RecordCount()));
}

void TAccessFilePage::ShowFileName()
{
    F.Label_CurrentAccessFile->setText(FCurrAccessFile.isEmpty() ? Text(u"APP_UnNamed") : FCurrAccessFile);
    F.Label_CurrentAccessFile->setToolTip(FCurrAccessFile);
}

TCardList TAccessFilePage::CollectFileCards()
{
    TCardList cards;
    const int cardNoIndex = FTable.FieldByName(AccessFileField::CardNo).Index();
    const int userCodeIndex = FTable.FieldByName(AccessFileField::UserCode).Index();
    cards.reserve(size_t(FTable.RecordCount()));
    for (int row = 0; row < FTable.RecordCount(); ++row) {
        const QString cardNo = FTable.DisplayRowValue(row, cardNoIndex).toString();
        cards.emplace_back(cardNo, TCardItem{FTable.DisplayRowValue(row, userCodeIndex).toString(), cardNo, {}});
    }
    return cards;
}

void TAccessFilePage::WriteCardFile(const QString &fileName)
{
    PostPendingRow();
    const TCardList cards = CollectFileCards();
    if (IsCsvFileName(fileName)) {
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(CardsToCsv(cards)) < 0 || !file.commit())
            ShowErrorAndAbort(Text(u"APP_CardCsvWriteFail") + u'\n' + file.errorString());
        return;
    }
    try {
        // A list of its own carries no master cards.
        TDevice_VQL27X::SaveCardList(cards, QString(), QString(), fileName);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
}

QString TAccessFilePage::AskOpenFileName()
{
    return UserPrompter().OpenFileName(window(), OpenDialogTitle, CardFileFilter);
}

bool TAccessFilePage::SaveAsChosenFile()
{
    const QString fileName =
        AskSaveFileName(window(), SaveDialogTitle, CardFileFilter, CardFileSuffix, FCurrAccessFile);
    if (fileName.isEmpty())
        return false;
    WriteCardFile(fileName);
    FCurrAccessFile = fileName;
    ShowFileName();
    FAccessFileChange = false;
    return true;
}

TCardList TAccessFilePage::ReadCardFile(const QString &fileName, QStringList &refused, bool refuseDuplicates)
{
    if (!IsCsvFileName(fileName)) {
        QString masterAdd;
        QString masterDel;
        try {
            // The master cards of a device backup are not the list's.
            return TDevice_VQL27X::LoadCardList(fileName, masterAdd, masterDel);
        } catch (const EFileError &error) {
            ShowErrorAndAbort(error.UserText());
        }
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        ShowErrorAndAbort(Text(u"APP_CardCsvUnreadable") + u'\n' + file.errorString());
    TCsvCards csv;
    try {
        csv = CardsFromCsv(file.readAll(), Context().Device().MCard_Add, Context().Device().MCard_Del);
    } catch (const ECardCsvUnreadable &) {
        ShowErrorAndAbort(Text(u"APP_CardCsvUnreadable"));
    }
    TCardList cards;
    QSet<QString> taken;
    for (const TCsvCard &row : csv.Cards) {
        if (refuseDuplicates && taken.contains(row.Card.CardNo)) {
            csv.Refused.push_back({row.Line, QStringLiteral("APP_AlreadyExistsCardNo")});
            continue;
        }
        taken.insert(row.Card.CardNo);
        cards.emplace_back(row.Card.CardNo, row.Card);
    }
    std::sort(csv.Refused.begin(), csv.Refused.end(),
              [](const TCsvRefusal &a, const TCsvRefusal &b) { return a.Line < b.Line; });
    for (const TCsvRefusal &refusal : csv.Refused)
        refused.append(FormatText(Text(u"APP_CardCsvLine"), refusal.Line) + QStringLiteral(": ") + Text(refusal.Key));
    return cards;
}

void TAccessFilePage::ShowRefusedLines(const QStringList &refused)
{
    if (refused.isEmpty())
        return;
    QStringList shown = refused.mid(0, RefusedLinesShown);
    if (refused.size() > RefusedLinesShown)
        shown.append(QStringLiteral("…"));
    ShowError(Text(u"APP_CardCsvRefusedLines") + u'\n' + shown.join(u'\n'));
}

int TAccessFilePage::AppendCards(const TCardList &cards)
{
    const TBulkLoad loading(*this);
    const int cardNoIndex = FTable.FieldByName(AccessFileField::CardNo).Index();
    QSet<QString> present;
    for (int row = 0; row < FTable.RecordCount(); ++row)
        present.insert(FTable.DisplayRowValue(row, cardNoIndex).toString());
    const TControlsFreeze freeze(FTable);
    int added = 0;
    for (const auto &[cardNo, card] : cards) {
        if (FTable.RecordCount() >= DeviceCardCapacity)
            break;
        if (present.contains(card.CardNo))
            continue;
        AppendRow(card.CardNo, card.UserCode);
        present.insert(card.CardNo);
        ++added;
    }
    return added;
}

void TAccessFilePage::FinishAppend(int added)
{
    ShowInfo(FormatText(Text(u"APP_ImportAccessSucc"), added));
    // Cards that came in are in no file yet: closing must not lose them unasked.
    if (added > 0)
        FAccessFileChange = true;
}

// --- Buttons -------------------------------------------------------------------------------

void TAccessFilePage::QuerySaveAccessFile()
{
    if (!FAccessFileChange)
        return;
    switch (ConfirmYesNoCancel(Text(u"APP_QuerySaveAccessFile"))) {
    case IDYES:
        Btn_SaveAccessFileClick();
        // A cancelled file dialog saved nothing: the list must not be dropped.
        if (FAccessFileChange)
            Abort();
        break;
    case IDNO:
        break;
    default:
        Abort();
    }
}

void TAccessFilePage::Btn_NewAccessFileClick()
{
    QuerySaveAccessFile();
    NewCardFileList();
    FAccessFileChange = false;
}

void TAccessFilePage::Btn_OpenAccessFileClick()
{
    QuerySaveAccessFile();
    const QString fileName = AskOpenFileName();
    if (fileName.isEmpty())
        return;
    OpenAccessFile(fileName);
}

void TAccessFilePage::OpenAccessFile(const QString &fileName)
{
    QStringList refused;
    // A file that cannot be read leaves the list as it was.
    const TCardList cards = ReadCardFile(fileName, refused, true);
    {
        const TBulkLoad loading(*this);
        NewCardFileList();
        const TControlsFreeze freeze(FTable);
        // The 1001st card ends the load with its message; the rows so far stay, unnamed.
        for (const auto &[cardNo, card] : cards)
            AppendRow(card.CardNo, card.UserCode);
    }
    FAccessFileChange = false;
    // A CSV file is imported, not taken over: Save asks for a card file rather than
    // rewriting the CSV without the lines it refused.
    if (!IsCsvFileName(fileName))
        FCurrAccessFile = fileName;
    ShowFileName();
    ShowRefusedLines(refused);
}

void TAccessFilePage::Btn_SaveAccessFileClick()
{
    if (FCurrAccessFile.isEmpty()) {
        SaveAsChosenFile();
        return;
    }
    WriteCardFile(FCurrAccessFile);
    FAccessFileChange = false;
}

void TAccessFilePage::Btn_SaveAsAccessFileClick()
{
    SaveAsChosenFile();
}

void TAccessFilePage::Btn_ImportfromdeviceClick()
{
    TDeviceLink &link = Context().Link();
    RunDeviceOperation(Context(), [&] {
        CheckDeviceLinked(link);
        CheckAccessSupport(link);
    });
    // The bulk load does not check rows: a pending one is checked now.
    PostPendingRow();
    const std::optional<TDeviceCards> device =
        RunDeviceOperation(Context(), [&] { return ReadDeviceCards(link, Context().Progress()); });
    if (!device)
        return;
    FinishAppend(AppendCards(device->Cards));
}

void TAccessFilePage::Btn_ImportfromFileClick()
{
    PostPendingRow();
    const QString fileName = AskOpenFileName();
    if (fileName.isEmpty())
        return;
    QStringList refused;
    const TCardList cards = ReadCardFile(fileName, refused, false);
    const int added = AppendCards(cards);
    ShowRefusedLines(refused);
    FinishAppend(added);
}

void TAccessFilePage::Btn_AccessFileAddClick()
{
    AppendRowAtEnd();
}

void TAccessFilePage::Btn_AccessFileDeleteClick()
{
    if (FTable.State() == TDataSetState::dsInsert) {
        FTable.Cancel();
    } else {
        if (FTable.RecordCount() == 0 || !ConfirmYesNo(Text(u"APP_ConfirmDeleteCard")))
            return;
        FTable.Delete();
    }
    // No cell of the next row is left open for typing over.
    F.Grid_Access->CloseCurrentEditor();
}

void TAccessFilePage::Btn_ClearFileCardClick()
{
    if (FTable.RecordCount() == 0 || !ConfirmYesNo(Text(u"APP_ConfirmClearCards")))
        return;
    FTable.Cancel();
    const TControlsFreeze freeze(FTable);
    while (!FTable.IsEmpty()) {
        FTable.First();
        FTable.Delete();
    }
}

void TAccessFilePage::Btn_DownloadFileClick()
{
    PostPendingRow();
    if (!Context().Link().DeviceLinked())
        return;
    const TCardList cards = CollectFileCards();
    if (!cards.empty()) {
        // The device's cards are cleared first: a list it cannot take is refused before.
        if (const std::optional<TCardListProblem> problem = CheckCardsForDevice(cards)) {
            ShowError(Text(problem->Key));
            if (problem->Row > 0) {
                FTable.MoveTo(problem->Row - 1);
                FocusCardNoCell();
            }
            Abort();
        }
        if (!ConfirmReplaceDeviceCards(int(cards.size())))
            return;
        RunCardsChange(Context(), [&] { RestoreDeviceCards(Context().Link(), cards, Context().Progress()); });
    }
    ShowInfo(Text(u"APP_DownloadSucc"));
}

bool TAccessFilePage::ConfirmReplaceDeviceCards(int listCount)
{
    TDeviceLink &link = Context().Link();
    const std::unique_ptr<TDeviceCmd_C0_R> info = RunDeviceOperation(Context(), [&] { return ReadAccessInfo(link); });
    if (!info->HavAccess)
        ShowErrorAndAbort(Text(u"APP_NotSupportAccess"));
    return ConfirmYesNo(FormatText(Text(u"APP_DeviceCardsToClear"), info->CardCount) + u'\n'
                        + FormatText(Text(u"APP_ConfirmDownloadCards"), listCount));
}

// --- Quick input and the reader ------------------------------------------------------------

bool TAccessFilePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == F.Edit_QuickCardNo && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            RunUiAction([this] { QuickScanInput(); });
            return true;
        }
    }
    return TWorkbenchPage::eventFilter(watched, event);
}

void TAccessFilePage::QuickScanInput()
{
    const QString cardNo = LastCardNoDigits(F.Edit_QuickCardNo->text().trimmed());
    if (cardNo.isEmpty() || !CheckCardNo(cardNo))
        return;
    PostPendingRow();
    if (FTable.UnderFindRecord(AccessFileField::CardNo, cardNo, QString(), QString())) {
        ShowError(Text(u"APP_AlreadyExistsCardNo"));
    } else {
        AppendRow(cardNo, F.CB_QuickUserCode->currentText());
        F.Edit_QuickCardNo->clear();
    }
    // The next card (a reader types digits and Enter) goes into the quick input again.
    F.Grid_Access->CloseCurrentEditor();
    F.Edit_QuickCardNo->setFocus();
}

bool TAccessFilePage::ResetCardScan()
{
    if (RunDeviceOperation(Context(), [this] { return ::ResetCardScan(Context().Link()); }))
        return true;
    ShowError(Text(u"APP_CommError"));
    return false;
}

void TAccessFilePage::Chk_ScanFromDeviceClick()
{
    const bool linked = Context().Link().DeviceLinked();
    if (linked && F.Chk_ScanFromDevice->isChecked() && ResetCardScan()) {
        FScanTimer->start();
        return;
    }
    // Unchecked, not linked, or the reader not armed: no polling goes on behind an
    // unchecked box.
    F.Chk_ScanFromDevice->setChecked(false);
    FScanTimer->stop();
}

bool TAccessFilePage::IsShowing() const
{
    for (const QWidget *widget = this; widget->parentWidget(); widget = widget->parentWidget()) {
        const auto *pager = qobject_cast<const QStackedWidget *>(widget->parentWidget());
        if (pager && pager->currentWidget() != widget)
            return false;
    }
    return true;
}

void TAccessFilePage::ScanTimerTimer()
{
    if (!Context().Link().DeviceLinked() || !IsShowing())
        return;
    // The timer is off during its own exchange and runs on afterwards unless the box was
    // unchecked meanwhile.
    FScanTimer->stop();
    const auto restart = qScopeGuard([this] {
        if (F.Chk_ScanFromDevice->isChecked())
            FScanTimer->start();
    });
    std::optional<TScannedCard> scanned;
    {
        const TBusyScope busy;
        scanned = PollCardReader(Context().Link());
    }
    if (!scanned)
        return;
    if (!scanned->Rearmed)
        ShowError(Text(u"APP_CommError"));
    F.Edit_QuickCardNo->setText(scanned->CardNo);
    QuickScanInput();
}

bool TAccessFilePage::CanLeave()
{
    // The pager already shows the page chosen: another sub-page, not another page.
    const auto *pager = qobject_cast<const QStackedWidget *>(parentWidget());
    if (pager && pager->currentWidget() != this)
        QuerySaveAccessFile();
    return true;
}

void TAccessFilePage::Entered()
{
    if (F.Chk_ScanFromDevice->isChecked() && Context().Link().DeviceLinked())
        ResetCardScan();
}
