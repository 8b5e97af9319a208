/*
 * A dialog with two line edits for the add and the delete master card, filled by SetMasterCards,
 * by typing, or by cards a TCardScanTimer reports while the dialog is active. The timer hands each
 * scanned card to TakeScannedCard, which puts it in the field that has focus. OK stops the timer
 * first and checks both trimmed numbers with RefuseCardNo. It then writes both through
 * ::SetMasterCards as one operation with the dialog disabled, reports success and accepts. Any
 * exception restarts polling and is passed on.
 */
#include "dialogs/mcardsettingform.h"

#include "shell/uiaction.h"
#include "dialogs/cardscantimer.h"
#include "shell/operationrun.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/cardchecks.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 280;
constexpr int ClientHeight = 110;

} // namespace

TMCardSettingForm::TMCardSettingForm(TDeviceLink &link, QWidget *owner)
    : TBaseBoxForm(owner),
      FLink(link),
      FLabelMCardAdd(new QLabel(QStringLiteral("Card For Add:"), ClientPanel())),
      FEditCardAdd(new QLineEdit(ClientPanel())),
      FLabelMCardDelete(new QLabel(QStringLiteral("Card For Delete:"), ClientPanel())),
      FEditCardDel(new QLineEdit(ClientPanel())),
      FScanTimer(new TCardScanTimer(link, TCardScanTimer::DialogIntervalMs, this))
{
    setObjectName(QStringLiteral("MCardSettingForm"));
    FLabelMCardAdd->setObjectName(QStringLiteral("Label_MCardAdd"));
    FEditCardAdd->setObjectName(QStringLiteral("Edit_CardAdd"));
    FLabelMCardDelete->setObjectName(QStringLiteral("Label_MCardDelete"));
    FEditCardDel->setObjectName(QStringLiteral("Edit_CardDel"));
    for (QLabel *label : {FLabelMCardAdd, FLabelMCardDelete})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each label names its field.
    FLabelMCardAdd->setBuddy(FEditCardAdd);
    FLabelMCardDelete->setBuddy(FEditCardDel);

    auto *layout = new QGridLayout(ClientPanel());
    layout->addWidget(FLabelMCardAdd, 0, 0);
    layout->addWidget(FEditCardAdd, 0, 1);
    layout->addWidget(FLabelMCardDelete, 1, 0);
    layout->addWidget(FEditCardDel, 1, 1);
    layout->setColumnStretch(1, 1);
    // The empty third row takes the spare height, which keeps both fields at the top.
    layout->setRowStretch(2, 1);
    setTabOrder(FEditCardAdd, FEditCardDel);
    // Tab goes from the add card field to the delete card field, then OK, then Cancel.
    setTabOrder(FEditCardDel, Btn_OK());
    setTabOrder(Btn_OK(), Btn_Cancel());

    FScanTimer->FollowDialog(this);
    connect(FScanTimer, &TCardScanTimer::CardScanned, this, [this](const QString &cardNo) { TakeScannedCard(cardNo); });
    ApplyLanguage();
    resize(ClientWidth, ClientHeight);
}

void TMCardSettingForm::ApplyLanguage()
{
    TBaseBoxForm::ApplyLanguage();
    FLabelMCardAdd->setText(Text(u"Label_MCardAdd"));
    FLabelMCardDelete->setText(Text(u"Label_MCardDelete"));
    setWindowTitle(Text(u"Title_MCardSetting"));
}

void TMCardSettingForm::SetMasterCards(const QString &addCard, const QString &deleteCard)
{
    FEditCardAdd->setText(addCard);
    FEditCardDel->setText(deleteCard);
}

void TMCardSettingForm::Btn_OKClick()
{
    // Stopped before the fields are read, so no scanned card changes them while they are checked
    // and written.
    FScanTimer->Stop();
    try {
        const QString addCard = FEditCardAdd->text().trimmed();
        const QString deleteCard = FEditCardDel->text().trimmed();
        // Both numbers are checked before anything is written; a refused add card stops before the
        // delete card is checked.
        RefuseCardNo(CardNoErrorKey(addCard));
        RefuseCardNo(CardNoErrorKey(deleteCard));
        TDisabledWhileRunning view(this);
        RunOperation([&] { ::SetMasterCards(FLink, addCard, deleteCard); }, &view);
    } catch (...) {
        // The dialog stays open with its values; the reader is polled again.
        FScanTimer->Start();
        // Rethrown after polling restarts, so the error still reaches the caller of Btn_OKClick.
        throw;
    }
    ShowInfo(Text(u"APP_ManageCardAddSucc"));
    accept();
}

void TMCardSettingForm::TakeScannedCard(const QString &cardNo)
{
    // The card goes to the field the user is in; with the focus elsewhere it is dropped.
    if (focusWidget() == FEditCardAdd) {
        FEditCardAdd->setText(cardNo);
        // After the add card, focus moves on, so the next card presented fills the delete field.
        FEditCardDel->setFocus();
    } else if (focusWidget() == FEditCardDel) {
        FEditCardDel->setText(cardNo);
    }
}
