#pragma once
// The information page: the installer's tags (project and block name) and what the linked
// door station reports (model, versions, supply voltage, access-control support), with the
// texts the installer's "CusLabel.ini" puts in place of reported ones.

#include "workbench/customlabels.h"
#include "workbench/pages/info/infopagedesign.h"
#include "workbench/workbenchpage.h"

#include <optional>

class TInfoPage : public TWorkbenchPage
{
    Q_OBJECT
public:
    // The name of the custom label file beside the program.
    static constexpr const char *CustomLabelFileName = "CusLabel.ini";

    // Reads the custom label file; an unreadable one is reported here, once.
    explicit TInfoPage(TWorkbenchContext &context, QWidget *parent = nullptr);

    // The tags; the device information is shown apart (ShowDeviceInfo), since a new
    // record leaves it as it was.
    void ShowRecord() override;
    void TakeRecord() override;
    void ApplyLanguage() override;

    // The record's model, versions, voltage and access summary.
    void ShowDeviceInfo();
    // The record's access summary only.
    void ShowAccessInfo();
    // Every device-information value shows "Unknown".
    void ClearDevInfo();

    // "Download Tags": both tags to the station; "Clear Tags": both emptied, nothing sent.
    void Btn_DownloadTagsClick();
    void Btn_ClearTagsClick();

    // The picture of the linked or the unlinked station; without a station the device
    // information goes back to "Unknown".
    void LinkChanged(bool linked) override;

private:
    void LoadCustomLabels();
    // "7 of 20" beside each tag editor: the bytes the device keeps of it.
    void ShowTagLengths();
    QString CustomLabel(const QString &value) const;

    TInfoPageDesign F;
    std::optional<TCustomLabelList> FCusLabelList;
};
