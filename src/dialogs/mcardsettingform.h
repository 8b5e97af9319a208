#pragma once
// The master card dialog behind "Setup Master Card": the add and the delete master card,
// typed or taken from the door station's reader into the field that has the focus; OK
// checks both and writes both (C5, then C6).

#include "shell/baseform.h"

class QLabel;
class QLineEdit;
class TCardScanTimer;
class TDeviceLink;

class TMCardSettingForm : public TBaseBoxForm
{
    Q_OBJECT
public:
    explicit TMCardSettingForm(TDeviceLink &link, QWidget *owner = nullptr);

    void ApplyLanguage() override;

    // The device's master cards as the dialog opens ("00000000" for an unset one).
    void SetMasterCards(const QString &addCard, const QString &deleteCard);

    QLineEdit *Edit_CardAdd() const { return FEditCardAdd; }
    QLineEdit *Edit_CardDel() const { return FEditCardDel; }
    TCardScanTimer &ScanTimer() const { return *FScanTimer; }

protected:
    void Btn_OKClick() override;

private:
    void TakeScannedCard(const QString &cardNo);

    TDeviceLink &FLink;
    QLabel *FLabelMCardAdd;
    QLineEdit *FEditCardAdd;
    QLabel *FLabelMCardDelete;
    QLineEdit *FEditCardDel;
    TCardScanTimer *FScanTimer;
};
