#pragma once
// The access-control page: a pager with the sub-pages "Device Operation" (the cards in the
// door station) and "File Operation" (card files). Each sub-page is a workbench page of its
// own, set with SetSubPage; this page passes the frame's calls on to both.

#include "workbench/pages/access/accesspagedesign.h"
#include "workbench/workbenchpage.h"

#include <array>

class TPageSwitch;

enum class TAccessSubPage { Device = 0, File = 1 };

class TAccessPage : public TWorkbenchPage
{
    Q_OBJECT
public:
    explicit TAccessPage(TWorkbenchContext &context, QWidget *parent = nullptr);

    // page (made a child of the pager) takes the place of the sub-page's tab, with the
    // tab's object name and caption; what was there goes.
    void SetSubPage(TAccessSubPage which, TWorkbenchPage *page);
    // The sub-page set for which, or none.
    TWorkbenchPage *SubPage(TAccessSubPage which) const { return FSubPages[std::size_t(which)]; }

    void ShowRecord() override;
    void TakeRecord() override;
    void ApplyLanguage() override;
    bool ShowsUpload() const override { return false; }
    bool CanLeave() override;
    // The sub-page showing hears that it has been entered (the file sub-page re-arms the
    // reader when "Scan From Device" is on).
    void Entered() override;
    // Both sub-pages hear of the link and of the closing.
    void LinkChanged(bool linked) override;
    void Closing() override;
    // Both sub-pages store what is being typed.
    void CommitEdits() override;

    // Offers to save a changed card list (see TAccessFilePage::QuerySaveAccessFile).
    void QuerySaveAccessFile();
    // Shows the card-file sub-page with the card file opened on it.
    void OpenCardFile(const QString &fileName);

private:
    TAccessPageDesign F;
    std::array<TWorkbenchPage *, 2> FSubPages{};
    TPageSwitch *FSubPageSwitch = nullptr;
};
