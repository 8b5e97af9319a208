/*
 * A modal dialog that loads a card list into an in-memory table, shows it in a grid, filters the
 * grid with a search text and, in delete mode, removes selected cards from the linked station.
 * SetCardList fills the table, and ShowCardView picks the mode, the buttons and the default button
 * before running exec. The grid's hidden rows link the search and Select All; every model reset,
 * insert or removal reapplies the search to the new row indices. Deleting runs in three steps:
 * collect the selected rows, run the device deletions as one awaited operation that counts
 * successes, then remove the rows of the deleted cards before result.Take() is called.
 */
#include "dialogs/cardviewform.h"

#include "shell/messagehelpers.h"
#include "shell/silentabort.h"
#include "shell/uiaction.h"
#include "bus/devicelink.h"
#include "shell/operationrun.h"
#include "griddata/booleanfield.h"
#include "griddata/memorytable.h"
#include "griddata/widestringfield.h"
#include "griddata/view/checkboxdelegate.h"
#include "griddata/view/datasettablemodel.h"
#include "griddata/view/datasetviewlink.h"
#include "griddata/view/readonlytextdelegate.h"
#include "forms/workframewidgets.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/cardchecks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// Sizes in characters of the two string fields, passed to AddField.
constexpr int UserCodeSize = 10;
constexpr int CardNoSize = 20;
// Starting size of the dialog; the size grip lets the user enlarge it.
constexpr int ClientWidth = 420;
constexpr int ClientHeight = 440;
// Smallest size at which the master cards, the search and a few rows still show.
constexpr int MinimumWidth = 360;
constexpr int MinimumHeight = 320;
// Least widths of the selection and card-number columns; FitColumnTitles widens either one when
// its translated title needs more.
constexpr int SelectedColumnWidth = 70;
constexpr int CardNoColumnWidth = 130;
// Grid column positions follow the field-name order given to TDataSetTableModel (Selected, CardNo,
// UserCode), not the order the fields are added to the table, where UserCode comes first.
enum EColumn { colSelected, colCardNo, colUserCode };

// Goes back to the first row on every way out of a walk over the rows.
class TBackToFirst
{
public:
    explicit TBackToFirst(TDataSet &dataSet) : FDataSet(dataSet) {}
    // Any exception from First is swallowed, because a destructor that throws while another
    // exception unwinds the stack ends the program.
    ~TBackToFirst()
    {
        try {
            FDataSet.First();
        } catch (...) {
        }
    }
    // Not copyable, so exactly one guard per scope returns the cursor.
    TBackToFirst(const TBackToFirst &) = delete;
    TBackToFirst &operator=(const TBackToFirst &) = delete;

private:
    TDataSet &FDataSet;
};

QLabel *NewLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton *NewButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TCardViewForm::TCardViewForm(TDeviceLink &link, QWidget *owner)
    : TBaseBoxForm(owner), FLink(link), FQuery(new TMemoryTable(this))
{
    setObjectName(QStringLiteral("CardViewForm"));
    FQuery->setObjectName(QStringLiteral("Query_Access"));
    FUserCode = &FQuery->AddField<TWideStringField>(QStringLiteral("UserCode"), UserCodeSize);
    FCardNo = &FQuery->AddField<TWideStringField>(QStringLiteral("CardNo"), CardNoSize);
    FCardNo->SetRequired(true);
    FSelected = &FQuery->AddField<TBooleanField>(QStringLiteral("Selected"));
    FQuery->CreateDataSet();

    QWidget *panel = ClientPanel();
    FLabelMasterCardAdd = NewLabel("Label_MasterCard_Add", QStringLiteral("Master Card (for Add):"), panel);
    // The two value labels start empty until SetMasterCards fills them.
    FLabelMCardAdd = NewLabel("Label_MCardAdd", QString(), panel);
    FLabelMasterCardDelete = NewLabel("Label_MasterCard_Delete", QStringLiteral("Master Card (for Delete):"), panel);
    FLabelMCardDel = NewLabel("Label_MCardDel", QString(), panel);
    FLabelTotalCardCount = NewLabel("Label_TotalCardCount", QStringLiteral("Total Card Count:"), panel);
    // Shows 0 until SetCardList writes the size of the list.
    FLabelCardCount = NewLabel("Label_CardCount", QStringLiteral("0"), panel);
    // Hidden until ShowMasterCardsNote, which ShowCardView calls only in Download mode.
    FLabelMasterCardsNote = NewLabel("Label_MasterCardsNote", QString(), panel);
    FLabelMasterCardsNote->setWordWrap(true);
    FLabelMasterCardsNote->hide();
    // These three buttons show only in delete mode, which SetDeleted(false) below switches off at
    // first.
    FBtnDelete = NewButton("Btn_Delete", QStringLiteral("Delete"), panel);
    FBtnSelAll = NewButton("Btn_SelAll", QStringLiteral("Select All"), panel);
    FBtnUnSelAll = NewButton("Btn_UnSelAll", QStringLiteral("Unselect All"), panel);

    FEditSearch = new QLineEdit(panel);
    FEditSearch->setObjectName(QStringLiteral("Edit_Search"));
    FEditSearch->setClearButtonEnabled(true);

    FGrid = new QTableView(panel);
    FGrid->setObjectName(QStringLiteral("Grid_Access"));
    auto *model = new TDataSetTableModel(*FQuery, {QStringLiteral("Selected"), QStringLiteral("CardNo"),
                                                   QStringLiteral("UserCode")}, FGrid);
    TDataSetViewLink::Bind(*FGrid, *model);
    FGrid->setItemDelegateForColumn(colSelected, new TCheckBoxDelegate(true, FGrid));
    // Only the selection column gets a check-box delegate; both text columns use read-only
    // delegates.
    FGrid->setItemDelegateForColumn(colCardNo, new TReadOnlyTextDelegate(FGrid));
    FGrid->setItemDelegateForColumn(colUserCode, new TReadOnlyTextDelegate(FGrid));
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single row selection only; the Selected field, not the grid selection, decides what Delete
    // removes.
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->horizontalHeader()->setStretchLastSection(true);
    // Row height follows the font: a 14-pixel font height gives 20-pixel rows.
    FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 6);

    auto *masterCards = new QGridLayout;
    masterCards->addWidget(FLabelMasterCardAdd, 0, 0);
    masterCards->addWidget(FLabelMCardAdd, 0, 1);
    masterCards->addWidget(FLabelMasterCardDelete, 1, 0);
    masterCards->addWidget(FLabelMCardDel, 1, 1);
    masterCards->addWidget(FLabelTotalCardCount, 2, 0);
    masterCards->addWidget(FLabelCardCount, 2, 1);
    masterCards->addWidget(FLabelMasterCardsNote, 3, 0, 1, 2);
    masterCards->setColumnStretch(1, 1);
    auto *selection = new QHBoxLayout;
    selection->addWidget(FBtnDelete);
    selection->addWidget(FBtnSelAll);
    selection->addWidget(FBtnUnSelAll);
    selection->addStretch();
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(masterCards);
    layout->addWidget(FEditSearch);
    layout->addWidget(FGrid, 1);
    layout->addLayout(selection);

    connect(FBtnDelete, &QPushButton::clicked, this, UiSlot([this] { Btn_DeleteClick(); }));
    connect(FBtnSelAll, &QPushButton::clicked, this, UiSlot([this] { SelectAll(true); }));
    connect(FBtnUnSelAll, &QPushButton::clicked, this, UiSlot([this] { SelectAll(false); }));
    // The search runs on each keystroke, with no delay.
    connect(FEditSearch, &QLineEdit::textChanged, this, &TCardViewForm::ApplySearch);
    // A reset of the rows (after a freeze, a deletion) shows them all again.
    connect(model, &QAbstractItemModel::modelReset, this, &TCardViewForm::ApplySearch);
    // Hidden flags belong to row indices, and removing or inserting rows shifts those indices, so
    // the search is applied again.
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TCardViewForm::ApplySearch);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TCardViewForm::ApplySearch);
    SetDeleted(false);
    // Replaces the English fallback texts given above and fits the columns to the translated
    // titles.
    ApplyLanguage();
    // A long list reads better in a larger window.
    setSizeGripEnabled(true);
    setMinimumSize(MinimumWidth, MinimumHeight);
    resize(ClientWidth, ClientHeight);
}

TCardViewForm::~TCardViewForm() = default;

void TCardViewForm::ApplyLanguage()
{
    TBaseBoxForm::ApplyLanguage();
    FLabelMasterCardAdd->setText(Text(u"Label_MasterCard_Add"));
    FLabelMasterCardDelete->setText(Text(u"Label_MasterCard_Delete"));
    FLabelTotalCardCount->setText(Text(u"Label_TotalCardCount"));
    FBtnDelete->setText(Text(u"Btn_Delete"));
    FBtnSelAll->setText(Text(u"Btn_SelAll"));
    FBtnUnSelAll->setText(Text(u"Btn_UnSelAll"));
    FUserCode->SetDisplayLabel(Text(u"Field_UserCode"));
    FCardNo->SetDisplayLabel(Text(u"Field_CardNo"));
    FSelected->SetDisplayLabel(Text(u"Field_Selected"));
    FEditSearch->setPlaceholderText(Text(u"Label_CardSearch"));
    SetAccessibleCaption(FEditSearch, Text(u"Label_CardSearch"));
    SetAccessibleCaption(FGrid, Text(u"Label_GB_CardList"));
    // Header size hints depend on the display labels just set, so the columns are measured again
    // here.
    FitColumnTitles();
    setWindowTitle(Text(u"Title_CardView"));
}

void TCardViewForm::SetCardList(const TCardList &cards)
{
    FLabelCardCount->setText(QString::number(cards.size()));
    // The freeze covers all the appends and ends with this scope, before First.
    TControlsFreeze freeze(*FQuery);
    // Only the value of each pair is read; its key is not used.
    for (const auto &[cardNo, card] : cards) {
        FQuery->Append();
        FCardNo->SetAsString(card.CardNo);
        FUserCode->SetAsString(card.UserCode);
        FSelected->SetAsBoolean(false);
        FQuery->Post();
    }
    FQuery->First();
}

void TCardViewForm::SetMasterCards(const QString &addCard, const QString &deleteCard)
{
    FLabelMCardAdd->setText(addCard);
    FLabelMCardDel->setText(deleteCard);
}

void TCardViewForm::ShowMasterCardsNote()
{
    FLabelMasterCardsNote->setText(Text(u"APP_FileMasterCardsSet"));
    FLabelMasterCardsNote->show();
}

// FDeleted keeps the mode, and the buttons and the selection column follow it.
void TCardViewForm::SetDeleted(bool deleted)
{
    FDeleted = deleted;
    for (QPushButton *button : {FBtnDelete, FBtnSelAll, FBtnUnSelAll})
        button->setVisible(deleted);
    FGrid->setColumnHidden(colSelected, !deleted);
    // The selection column may have just appeared, and it is sized here.
    FitColumnTitles();
}

void TCardViewForm::FitColumnTitles()
{
    // Design widths, wider where a column's title needs it (a hidden column is measured
    // when it shows; the user code column stretches).
    const QHeaderView *header = FGrid->horizontalHeader();
    // If the Selected title needs 85 pixels, the column gets 85; if it needs 50, it keeps 70.
    FGrid->setColumnWidth(colSelected, std::max(SelectedColumnWidth, header->sectionSizeHint(colSelected)));
    FGrid->setColumnWidth(colCardNo, std::max(CardNoColumnWidth, header->sectionSizeHint(colCardNo)));
}

void TCardViewForm::Btn_DeleteClick()
{
    // A row goes only with its card: without a station nothing is deleted.
    RunOperation([this] { CheckDeviceLinked(FLink); });
    // The question says how many cards go; with none selected there is nothing to ask.
    const int selected = SelectedCount();
    // SelectedCount walks every row, including rows the search hides, so hidden selected cards are
    // counted and deleted too.
    if (selected == 0) {
        ShowInfo(Text(u"APP_NoSelectedCard"));
        return;
    }
    // FormatText puts the count into the question, so three selected cards give a question that
    // says three.
    if (!ConfirmDestructive(FormatText(Text(u"APP_ConfirmDeleteSelectedCards"), selected)))
        return;
    // From the last row up, so that a failure leaves the rows above it untouched.
    struct TChosenCard
    {
        int Row;
        QString CardNo;
    };
    // Each entry keeps the row index and card number; because rows are walked from the bottom,
    // chosen[0] is the lowest selected row.
    std::vector<TChosenCard> chosen;
    {
        TControlsFreeze freeze(*FQuery);
        TBackToFirst backToFirst(*FQuery);
        // With 5 rows and rows 1 and 3 selected, chosen becomes {3, 1}, so deleting row 3 first
        // leaves row 1's index still valid.
        for (int row = FQuery->RecordCount() - 1; row >= 0; --row) {
            FQuery->MoveTo(row);
            if (FSelected->AsBoolean())
                chosen.push_back({row, FCardNo->AsString()});
        }
    }
    // Counts the cards the device deleted; the operation writes it through the reference capture.
    std::size_t deleted = 0;
    TDisabledWhileRunning view(this);
    auto result = AwaitOperation([&] {
        for (const TChosenCard &card : chosen) {
            // The station may have gone since the question.
            CheckDeviceLinked(FLink);
            DeleteCardFromDevice(FLink, card.CardNo);
            ++deleted;
        }
    }, &view);
    // A row goes with its card, also when a later one failed.
    {
        TControlsFreeze freeze(*FQuery);
        TBackToFirst backToFirst(*FQuery);
        // Removes rows in chosen's order, highest first, so each stored index still points to its
        // card; if only the first device deletion succeeded, deleted is 1 and only row 3 goes.
        for (std::size_t i = 0; i < deleted; ++i) {
            FQuery->MoveTo(chosen[i].Row);
            FQuery->Delete();
        }
    }
    // Called only after the rows of deleted cards are gone, so the grid already matches the device
    // whatever this does with the outcome.
    result.Take();
    ShowInfo(Text(deleted > 0 ? u"APP_DeleteComplete" : u"APP_NoSelectedCard"));
}

int TCardViewForm::SelectedCount() const
{
    int count = 0;
    // Reads display values by row index without moving the cursor, which keeps the method const
    // and leaves the current row as it was.
    for (int row = 0; row < FQuery->RecordCount(); ++row)
        if (FQuery->DisplayRowValue(row, FSelected->Index()).toBool())
            ++count;
    return count;
}

void TCardViewForm::SelectAll(bool selected)
{
    TControlsFreeze freeze(*FQuery);
    TBackToFirst backToFirst(*FQuery);
    // With a search typed, only the cards found are selected or unselected.
    for (int row = 0; row < FQuery->RecordCount(); ++row) {
        if (FGrid->isRowHidden(row))
            continue;
        FQuery->MoveTo(row);
        // Each visible row is edited and posted on its own; TBackToFirst returns the cursor to row
        // 0 afterwards.
        FQuery->Edit();
        FSelected->SetAsBoolean(selected);
        FQuery->Post();
    }
}

void TCardViewForm::ApplySearch()
{
    // A blank search trims to empty and shows every row; otherwise "12" matches card 00012345 and
    // user code a12 alike, since case is ignored.
    const QString wanted = FEditSearch->text().trimmed();
    // Field indices are read once, outside the loop.
    const int cardNo = FCardNo->Index();
    const int userCode = FUserCode->Index();
    for (int row = 0; row < FQuery->RecordCount(); ++row) {
        const bool found = wanted.isEmpty()
                           || FQuery->DisplayRowValue(row, cardNo).toString().contains(wanted, Qt::CaseInsensitive)
                           || FQuery->DisplayRowValue(row, userCode).toString().contains(wanted, Qt::CaseInsensitive);
        FGrid->setRowHidden(row, !found);
    }
}

void ShowCardView(TCardViewMode mode, TDeviceLink &link, const TCardList &cards, const QString &addCard,
                  const QString &deleteCard, QWidget *owner)
{
    // The form lives on the stack, and exec blocks until it closes.
    TCardViewForm form(link, owner);
    form.SetCardList(cards);
    form.SetMasterCards(addCard, deleteCard);
    // View and Delete share the one Close button; SetDeleted gets true only in Delete mode.
    if (mode != TCardViewMode::Download) {
        form.SetDeleted(mode == TCardViewMode::Delete);
        // One button, "Close", where Cancel was.
        form.Btn_OK()->setText(Text(u"APP_Close"));
        form.Btn_Cancel()->hide();
    } else {
        if (IsMasterCardSet(addCard) || IsMasterCardSet(deleteCard))
            form.ShowMasterCardsNote();
        // OK replaces every card of the station: Enter does not.
        form.Btn_OK()->setDefault(false);
        form.Btn_Cancel()->setDefault(true);
    }
    const int result = form.exec();
    // Only Download mode looks at the exec result; the other modes ignore how the dialog was
    // closed.
    if (mode == TCardViewMode::Download && result != QDialog::Accepted)
        Abort();
}
