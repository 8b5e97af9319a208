#pragma once
// The access page's "Device Operation" sub-page: the cards stored in the linked door
// station, managed over the bus. Backup to a card file, restore from one, add cards, view
// or delete them, set the master cards and clear them; seven buttons, each with its help
// text, and a note. The sub-page keeps no data of its own.

#include "workbench/workbenchpage.h"

#include <memory>

class QLabel;
class QPushButton;
class TDeviceCmd_C0_R;
enum class TCardViewMode;

class TAccessDevicePage : public TWorkbenchPage
{
    Q_OBJECT
public:
    explicit TAccessDevicePage(TWorkbenchContext &context, QWidget *parent = nullptr);

    void ApplyLanguage() override;
    bool ShowsUpload() const override { return false; }

    // The button actions (each a complete user action: may end by the silent abort).
    void Btn_BackupAccessClick();
    void Btn_RestoreAccessClick();
    void Btn_AddAccessClick();
    void Btn_DeleteAccessClick();
    void Btn_ViewCardClick();
    void Btn_SettingManangerCardClick();
    void Btn_ClearCardClick();

private:
    struct TAction
    {
        QPushButton *Button;
        QLabel *Help;
    };

    TAction AddAction(const char *buttonName, const char *helpName, void (TAccessDevicePage::*click)());
    // CheckDeviceLinked and CheckAccessSupport, as every action but the master cards begins.
    void CheckAccessDevice();
    // The linked station's access summary (card count, master cards); a station without
    // access control ends the action with its message.
    std::unique_ptr<TDeviceCmd_C0_R> ReadAccessSummary();
    // Reads the device's cards and shows them in mode.
    void ShowDeviceCards(TCardViewMode mode);

    QList<TAction> FActions;
    QLabel *FLabelNote = nullptr;
};
