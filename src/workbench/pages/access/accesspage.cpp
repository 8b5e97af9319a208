#include "workbench/pages/access/accesspage.h"

#include "i18n/textcatalogue.h"
#include "workbench/pages/accessdevice/accessdevicepage.h"
#include "workbench/pages/accessfile/accessfilepage.h"
#include "workbench/pageswitch.h"

#include <QSignalBlocker>
#include <QTabWidget>

TAccessPage::TAccessPage(TWorkbenchContext &context, QWidget *parent) : TWorkbenchPage(context, parent)
{
    BuildAccessPage(this, F);
    FSubPageSwitch = new TPageSwitch(F.AccessPager);
    SetSubPage(TAccessSubPage::Device, new TAccessDevicePage(context));
    SetSubPage(TAccessSubPage::File, new TAccessFilePage(context));
}

void TAccessPage::SetSubPage(TAccessSubPage which, TWorkbenchPage *page)
{
    const int index = int(which);
    QWidget *previous = F.AccessPager->widget(index);
    const QString name = previous->objectName();
    const QString caption = F.AccessPager->tabText(index);
    const int current = F.AccessPager->currentIndex();
    {
        // Exchanging a tab is no change of page.
        const QSignalBlocker blocker(F.AccessPager);
        F.AccessPager->removeTab(index);
        delete previous;
        page->setObjectName(name);
        F.AccessPager->insertTab(index, page, caption);
        F.AccessPager->setCurrentIndex(current);
    }
    FSubPageSwitch->CurrentReplaced();
    FSubPages[std::size_t(index)] = page;
    (which == TAccessSubPage::Device ? F.AccessPager_Device : F.AccessPager_File) = page;
}

void TAccessPage::QuerySaveAccessFile()
{
    if (auto *file = qobject_cast<TAccessFilePage *>(SubPage(TAccessSubPage::File)))
        file->QuerySaveAccessFile();
}

void TAccessPage::OpenCardFile(const QString &fileName)
{
    auto *file = qobject_cast<TAccessFilePage *>(SubPage(TAccessSubPage::File));
    if (!file)
        return;
    F.AccessPager->setCurrentWidget(file);
    file->OpenAccessFile(fileName);
}

void TAccessPage::ShowRecord()
{
    for (TWorkbenchPage *page : FSubPages)
        if (page)
            page->ShowRecord();
}

void TAccessPage::TakeRecord()
{
    for (TWorkbenchPage *page : FSubPages)
        if (page)
            page->TakeRecord();
}

void TAccessPage::LinkChanged(bool linked)
{
    for (TWorkbenchPage *page : FSubPages)
        if (page)
            page->LinkChanged(linked);
}

void TAccessPage::CommitEdits()
{
    for (TWorkbenchPage *page : FSubPages)
        if (page)
            page->CommitEdits();
}

void TAccessPage::Closing()
{
    for (TWorkbenchPage *page : FSubPages)
        if (page)
            page->Closing();
}

void TAccessPage::ApplyLanguage()
{
    F.AccessPager->setTabText(int(TAccessSubPage::Device), Text(u"Label_AccessPager_Device"));
    F.AccessPager->setTabText(int(TAccessSubPage::File), Text(u"Label_AccessPager_File"));
    for (TWorkbenchPage *page : FSubPages)
        if (page)
            page->ApplyLanguage();
}

bool TAccessPage::CanLeave()
{
    auto *current = qobject_cast<TWorkbenchPage *>(F.AccessPager->currentWidget());
    return !current || current->CanLeave();
}

void TAccessPage::Entered()
{
    if (auto *current = qobject_cast<TWorkbenchPage *>(F.AccessPager->currentWidget()))
        current->Entered();
}
