#pragma once
// The parameter page: the door station's timings (monitor, wait, talk, unlock) and its
// monitor options, with their factory values one click away.

#include "workbench/pages/param/parampagedesign.h"
#include "workbench/workbenchpage.h"

class TDevice_VQL27X;

class TParamPage : public TWorkbenchPage
{
    Q_OBJECT
public:
    // Starts with the factory values.
    explicit TParamPage(TWorkbenchContext &context, QWidget *parent = nullptr);

    void ShowRecord() override;
    // Commits what is typed in the spin editors first (their own validation applies).
    void TakeRecord() override;
    void ApplyLanguage() override;

    // "Restore To Default": the record's defaults onto the editors (the record itself is
    // taken from the page later, as always), and a word on each value that changed.
    void Btn_ResetParamsClick();
    // "Download Parameter": the page into the record, then command 30 to the station; a
    // timing outside its range is refused before anything is sent.
    void Btn_ParameterDownloadClick();

    // Whether the page says that its values are not the linked station's (a station was
    // linked and its parameters not read yet). A download sets them in the station.
    void SetValuesNotRead(bool notRead);

private:
    void ShowParamValues(const TDevice_VQL27X &values);

    TParamPageDesign F;
};
