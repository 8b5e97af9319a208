#pragma once
// The card view: a card list with the two master cards, to look at the device's cards, to
// delete selected cards from the device (C3, at once), or to confirm a restore before it
// is downloaded. ShowCardView opens it in one of those modes.

#include "shell/baseform.h"
#include "device/devicedata.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDeviceLink;
class TMemoryTable;
class TField;

enum class TCardViewMode { View, Delete, Download };

class TCardViewForm : public TBaseBoxForm
{
    Q_OBJECT
public:
    explicit TCardViewForm(TDeviceLink &link, QWidget *owner = nullptr);
    ~TCardViewForm() override;

    void ApplyLanguage() override;

    // One row per card in list order, none selected, the first current; the count shows
    // the number of cards given and keeps it. The list stays the caller's.
    void SetCardList(const TCardList &cards);
    void SetMasterCards(const QString &addCard, const QString &deleteCard);
    // Shows the note that the master cards shown go to the station with the cards.
    void ShowMasterCardsNote();
    // Delete mode shows the selection column and the three selection buttons.
    void SetDeleted(bool deleted);

    TMemoryTable &Query_Access() const { return *FQuery; }
    QTableView *Grid_Access() const { return FGrid; }
    QLineEdit *Edit_Search() const { return FEditSearch; }

private:
    void Btn_DeleteClick();
    int SelectedCount() const;
    // Select All and Unselect All: the rows the search shows.
    void SelectAll(bool selected);
    // Shows the rows whose card number or user code holds the search text.
    void ApplySearch();
    void FitColumnTitles();

    TDeviceLink &FLink;
    TMemoryTable *FQuery;
    TField *FUserCode;
    TField *FCardNo;
    TField *FSelected;
    QTableView *FGrid;
    QLineEdit *FEditSearch;
    QLabel *FLabelMasterCardAdd;
    QLabel *FLabelMCardAdd;
    QLabel *FLabelMasterCardDelete;
    QLabel *FLabelMCardDel;
    QLabel *FLabelTotalCardCount;
    QLabel *FLabelCardCount;
    QLabel *FLabelMasterCardsNote;
    QPushButton *FBtnDelete;
    QPushButton *FBtnSelAll;
    QPushButton *FBtnUnSelAll;
    bool FDeleted = false;
};

// Shows cards with the master cards in mode, modal over owner. "View" and "Delete" offer
// one button, "Close"; in "Download" mode anything but OK ends the caller's action
// silently.
void ShowCardView(TCardViewMode mode, TDeviceLink &link, const TCardList &cards, const QString &addCard,
                  const QString &deleteCard, QWidget *owner);
