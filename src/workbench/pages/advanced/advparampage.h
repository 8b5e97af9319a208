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
    // unlock codes, input mode and room-table mode stay as they are. Says what changed.
    void Btn_ResetAdvParamsClick();
    // "Download Parameter": the page into the record, then command 40 to the station; a
    // tone volume outside its range is refused before anything is sent.
    void Btn_AdvParameterDownloadClick();
    // Whether the page says that its values are not the linked station's (as the
    // parameter page's).
    void SetValuesNotRead(bool notRead);
    // The tone and language lists read from the station become the combos' items; the
    // selection stays where it was when that item still exists.
    void SetToneList(const QStringList &tones);
    void SetLanguageList(const QStringList &languages);

private:
    void ShowFactoryValues();

    TAdvParamPageDesign F;
};
