#pragma once
// The advanced page: display, tone, date, time and working modes, the panel's language,
// unlock codes, input and room-table modes, and the usage counters the door station keeps.

#include "workbench/pages/advanced/advparampagedesign.h"
#include "workbench/workbenchpage.h"

class TAdvParamPage : public TWorkbenchPage
{
    Q_OBJECT
public:
    explicit TAdvParamPage(TWorkbenchContext &context, QWidget *parent = nullptr);

    void ShowRecord() override;
    // The address and the counters are the device's: they are shown, never taken.
    void TakeRecord() override;
    void ApplyLanguage() override;

    // "Restore To Default": the factory display, tone and working modes; the language,
    // unlock codes, input mode and room-table mode stay as they are.
    void Btn_ResetAdvParamsClick();
    // "Download Parameter": the page into the record, then command 40 to the station.
    void Btn_AdvParameterDownloadClick();
    // The tone and language lists read from the station become the combos' items; the
    // selection stays where it was when that item still exists.
    void SetToneList(const QStringList &tones);
    void SetLanguageList(const QStringList &languages);

private:
    TAdvParamPageDesign F;
};
