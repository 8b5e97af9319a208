#include "workbench/pages/access/accesspage.h"

#include "app/messagehelpers.h"
#include "bus/devicelink.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/cardreaderscan.h"
#include "workbench/operationscope.h"
#include "workbench/pages/accessdevice/accessdevicepage.h"
#include "workbench/pageswitch.h"
#include "workbench/workbenchcontext.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

namespace {

// Reader polling on the card-file sub-page.
constexpr int ScanIntervalMs = 100;

} // namespace

TAccessPage::TAccessPage(TWorkbenchContext &context, QWidget *parent) : TWorkbenchPage(context, parent)
{
    BuildAccessPage(this, F);
    FScanTimer = new QTimer(this);
    FScanTimer->setObjectName(QStringLiteral("ScanTimer"));
    FScanTimer->setInterval(ScanIntervalMs);

    FSubPageSwitch = new TPageSwitch(F.AccessPager);
    SetSubPage(TAccessSubPage::Device, new TAccessDevicePage(context));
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
    // The scan check box belongs to the file sub-page.
    F.Chk_ScanFromDevice = findChild<QCheckBox *>(QStringLiteral("Chk_ScanFromDevice"));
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

void TAccessPage::ApplyLanguage()
{
    F.AccessPager->setTabText(int(TAccessSubPage::Device), Text(u"Label_AccessPager_Device"));
    F.AccessPager->setTabText(int(TAccessSubPage::File), Text(u"Label_AccessPager_File"));
    if (F.Chk_ScanFromDevice)
        F.Chk_ScanFromDevice->setText(Text(u"Label_Chk_ScanFromDevice"));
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
    if (F.AccessPager->currentWidget() == F.AccessPager_File && F.Chk_ScanFromDevice &&
        F.Chk_ScanFromDevice->isChecked() && Context().Link().DeviceLinked())
        ResetCardScan();
    if (auto *current = qobject_cast<TWorkbenchPage *>(F.AccessPager->currentWidget()))
        current->Entered();
}

bool TAccessPage::ResetCardScan()
{
    if (RunDeviceOperation(Context(), [this] { return ::ResetCardScan(Context().Link()); }))
        return true;
    ShowError(Text(u"APP_CommError"));
    return false;
}
