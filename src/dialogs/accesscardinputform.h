#pragma once
// The card input dialog behind "Add Card": one card number (typed, or taken from the door
// station's reader while the dialog is active) and a user code; OK checks the number and
// adds the card to the device (C7). The caller shows it again after every added card.

#include "shell/baseform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TCardScanTimer;
class TDeviceLink;
class TDevice_VQL27X;

class TAccessCardInputForm : public TBaseBoxForm
{
    Q_OBJECT
public:
    // device gives the master cards a user card must differ from.
    TAccessCardInputForm(TDeviceLink &link, const TDevice_VQL27X &device, QWidget *owner = nullptr);

    void ApplyLanguage() override;

    // Empties the card number for the next card; the user code stays as chosen.
    void ClearCardNo();

    QLineEdit *Edit_CardNo() const { return FEditCardNo; }
    QComboBox *CB_UserCode() const { return FCBUserCode; }
    TCardScanTimer &ScanTimer() const { return *FScanTimer; }

protected:
    void Btn_OKClick() override;
    // Every showing starts in the card number, where typed digits (or a USB reader) go.
    void showEvent(QShowEvent *event) override;

private:
    // Leaving the field: trimmed, and a longer number keeps its last 8 characters.
    void TrimCardNo();
    void ValidateCardNo(const QString &cardNo) const;
    void TakeScannedCard(const QString &cardNo);

    TDeviceLink &FLink;
    const TDevice_VQL27X &FDevice;
    QLabel *FLabelCardNo;
    QLineEdit *FEditCardNo;
    QLabel *FLabelUserCode;
    QComboBox *FCBUserCode;
    TCardScanTimer *FScanTimer;
};
