/*
 * Dialog that takes one card number and a user code and adds that card to the device through the
 * link. The number is typed, or delivered by TCardScanTimer's CardScanned while the timer follows
 * the dialog's activation and hiding. OK stops the timer, then trims and checks the number. It
 * runs the add as an operation with the dialog disabled, and on success shows a message and closes
 * the dialog. A failure anywhere in OK restarts the timer and rethrows, so the dialog stays open
 * with its values.
 */
#include "dialogs/accesscardinputform.h"

#include "shell/uiaction.h"
#include "device/devicedata.h"
#include "dialogs/cardscantimer.h"
#include "shell/operationrun.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/cardchecks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int CardNoLength = 8;
constexpr int UserCodeCount = 33;
constexpr int ClientWidth = 260;
constexpr int ClientHeight = 110;

} // namespace

TAccessCardInputForm::TAccessCardInputForm(TDeviceLink &link, const TDevice_VQL27X &device, QWidget *owner)
    : TBaseBoxForm(owner),
      FLink(link),
      FDevice(device),
      FLabelCardNo(new QLabel(QStringLiteral("Card No.:"), ClientPanel())),
      FEditCardNo(new QLineEdit(ClientPanel())),
      FLabelUserCode(new QLabel(QStringLiteral("User Code:"), ClientPanel())),
      FCBUserCode(new QComboBox(ClientPanel())),
      FScanTimer(new TCardScanTimer(link, TCardScanTimer::DialogIntervalMs, this))
{
    setObjectName(QStringLiteral("AccessCardInputForm"));
    FLabelCardNo->setObjectName(QStringLiteral("Label_CardNo"));
    FEditCardNo->setObjectName(QStringLiteral("Edit_CardNo"));
    FLabelUserCode->setObjectName(QStringLiteral("Label_UserCode"));
    FCBUserCode->setObjectName(QStringLiteral("CB_UserCode"));
    // Offers codes 0 to 32, padded to two digits: "00", "01", ... "32".
    for (int code = 0; code < UserCodeCount; ++code)
        FCBUserCode->addItem(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')));
    FCBUserCode->setCurrentIndex(0);
    FCBUserCode->setMaxVisibleItems(12);
    // Each label names its field.
    FLabelCardNo->setBuddy(FEditCardNo);
    FLabelUserCode->setBuddy(FCBUserCode);
    for (QLabel *label : {FLabelCardNo, FLabelUserCode})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *layout = new QGridLayout(ClientPanel());
    layout->addWidget(FLabelCardNo, 0, 0);
    layout->addWidget(FEditCardNo, 0, 1);
    layout->addWidget(FLabelUserCode, 1, 0);
    layout->addWidget(FCBUserCode, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
    setTabOrder(FEditCardNo, FCBUserCode);
    setTabOrder(FCBUserCode, Btn_OK());
    setTabOrder(Btn_OK(), Btn_Cancel());

    connect(FEditCardNo, &QLineEdit::editingFinished, this, UiSlot([this] { TrimCardNo(); }));
    // This installs the timer as an event filter, so activating the dialog arms the reader and
    // hiding it stops polling.
    FScanTimer->FollowDialog(this);
    connect(FScanTimer, &TCardScanTimer::CardScanned, this, [this](const QString &cardNo) { TakeScannedCard(cardNo); });
    // The captions given at construction are replaced here by the catalogue's texts.
    ApplyLanguage();
    resize(ClientWidth, ClientHeight);
}

void TAccessCardInputForm::ApplyLanguage()
{
    TBaseBoxForm::ApplyLanguage();
    FLabelCardNo->setText(Text(u"Label_CardNo"));
    FLabelUserCode->setText(Text(u"Label_UserCode"));
    setWindowTitle(Text(u"Title_InputCard"));
}

void TAccessCardInputForm::ClearCardNo()
{
    FEditCardNo->clear();
}

void TAccessCardInputForm::TrimCardNo()
{
    QString cardNo = FEditCardNo->text().trimmed();
    // For example, " 0012345678 " trims to ten characters, and the last eight, "12345678", are
    // kept.
    if (cardNo.size() > CardNoLength)
        cardNo = cardNo.right(CardNoLength);
    if (cardNo != FEditCardNo->text())
        FEditCardNo->setText(cardNo);
}

void TAccessCardInputForm::ValidateCardNo(const QString &cardNo) const
{
    RefuseCardNo(CardNoErrorKey(cardNo));
    // A user card equal to either of the device's master cards (add or delete) is refused.
    if (cardNo == FDevice.MCard_Add || cardNo == FDevice.MCard_Del)
        ShowErrorAndAbort(Text(u"APP_UserManageCardSameError"));
}

void TAccessCardInputForm::Btn_OKClick()
{
    // Polling stops first, so a scanned card cannot overwrite the number while it is checked and
    // sent.
    FScanTimer->Stop();
    try {
        // A scanned or typed number that never left the field is trimmed here as well.
        TrimCardNo();
        const QString cardNo = FEditCardNo->text();
        ValidateCardNo(cardNo);
        // The dialog stays disabled until view is destroyed at the end of the try block, after the
        // operation.
        TDisabledWhileRunning view(this);
        RunOperation([&, userCode = FCBUserCode->currentText()] { AddCardToDevice(FLink, cardNo, userCode); }, &view);
    } catch (...) {
        // The dialog stays open with its values; the reader is polled again.
        FScanTimer->Start();
        throw;
    }
    // This is reached only when neither the check nor the operation threw.
    ShowInfo(Text(u"APP_CardAddToDevice"));
    accept();
}

void TAccessCardInputForm::showEvent(QShowEvent *event)
{
    TBaseBoxForm::showEvent(event);
    FEditCardNo->setFocus();
}

void TAccessCardInputForm::TakeScannedCard(const QString &cardNo)
{
    // A scanned number replaces whatever was typed, and it is trimmed only when OK is pressed or
    // the field is left.
    FEditCardNo->setText(cardNo);
    FEditCardNo->setFocus();
}
