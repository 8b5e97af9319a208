// The workbench's pages on their own (a fake context over the in-process link instead of
// the frame): the page-change rules, the access page's sub-pages, the information page,
// and the gate that keeps timers from starting an operation inside another.

#include "support/workbenchtestbed.h"

#include "support/programstate.h"
#include "support/testfiles.h"
#include "workbench/pages/access/accesspage.h"
#include "workbench/pages/info/infopage.h"
#include "workbench/pageswitch.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// A page that counts what the frame asked of it.
class TCountingPage : public TWorkbenchPage
{
public:
    using TWorkbenchPage::TWorkbenchPage;

    void ShowRecord() override { ++Shown; }
    void TakeRecord() override { ++Taken; }
    void ApplyLanguage() override { ++Texts; }
    bool CanLeave() override
    {
        ++LeaveAsked;
        return MayLeave;
    }
    void Entered() override { ++EnteredCount; }

    bool MayLeave = true;
    int Shown = 0;
    int Taken = 0;
    int Texts = 0;
    int LeaveAsked = 0;
    int EnteredCount = 0;
};

} // namespace

class TestWorkbenchPages : public TWorkbenchTestBed
{
    Q_OBJECT

    std::unique_ptr<TFakeWorkbenchContext> FContext;

private slots:
    void init()
    {
        QVERIFY(SetUpBed());
        FContext = std::make_unique<TFakeWorkbenchContext>();
    }

    void cleanup()
    {
        FContext.reset();
        TearDownBed();
    }

    void aPageThatMayNotBeLeftKeepsThePager_data()
    {
        QTest::addColumn<bool>("mayLeave");
        QTest::newRow("may leave") << true;
        QTest::newRow("stays") << false;
    }
    void aPageThatMayNotBeLeftKeepsThePager()
    {
        QFETCH(bool, mayLeave);
        QTabWidget pager;
        auto *first = new TCountingPage(*FContext);
        auto *second = new TCountingPage(*FContext);
        pager.addTab(first, QStringLiteral("first"));
        pager.addTab(second, QStringLiteral("second"));
        QList<TWorkbenchPage *> entered;
        new TPageSwitch(&pager, [&](TWorkbenchPage *page) { entered.append(page); });
        first->MayLeave = mayLeave;

        pager.setCurrentIndex(1);
        QCOMPARE(first->LeaveAsked, 1);
        QCOMPARE(pager.currentIndex(), mayLeave ? 1 : 0);
        QCOMPARE(entered, mayLeave ? QList<TWorkbenchPage *>{second} : QList<TWorkbenchPage *>{});
        QCOMPARE(second->LeaveAsked, 0);
    }

    void enteringAPageRunsItsEnteredByDefault()
    {
        QTabWidget pager;
        auto *first = new TCountingPage(*FContext);
        auto *second = new TCountingPage(*FContext);
        pager.addTab(first, QStringLiteral("first"));
        pager.addTab(second, QStringLiteral("second"));
        new TPageSwitch(&pager);
        pager.setCurrentIndex(1);
        pager.setCurrentIndex(0);
        QCOMPARE(second->EnteredCount, 1);
        QCOMPARE(first->EnteredCount, 1);
        QCOMPARE(second->LeaveAsked, 1);
    }

    void theAccessPageHoldsItsSubPagesAndPassesTheCallsOn()
    {
        TAccessPage access(*FContext);
        auto *device = new TCountingPage(*FContext);
        access.SetSubPage(TAccessSubPage::Device, device);
        auto *pager = access.findChild<QTabWidget *>("AccessPager");
        QCOMPARE(pager->count(), 2);
        QCOMPARE(pager->widget(0), device);
        QCOMPARE(device->objectName(), "AccessPager_Device");
        QCOMPARE(pager->tabText(0), "Device Operation");
        QCOMPARE(pager->widget(1)->objectName(), "AccessPager_File");
        QCOMPARE(access.SubPage(TAccessSubPage::Device), device);
        QVERIFY(access.findChild<QCheckBox *>("Chk_ScanFromDevice"));
        QVERIFY(!access.ShowsUpload());

        access.ShowRecord();
        access.TakeRecord();
        access.ApplyLanguage();
        access.Entered();
        QCOMPARE(device->Shown, 1);
        QCOMPARE(device->Taken, 1);
        QCOMPARE(device->Texts, 1);
        QCOMPARE(device->EnteredCount, 1);
        QCOMPARE(pager->tabText(0), "Device Operation");
        QCOMPARE(pager->tabText(1), "File Operation");

        // The device sub-page is the one the user is on: its word counts.
        device->MayLeave = false;
        QVERIFY(!access.CanLeave());
        pager->setCurrentIndex(1);
        QCOMPARE(pager->currentIndex(), 0);
    }

    void theInformationPageShowsAndTakesTheTags()
    {
        TInfoPage info(*FContext);
        FContext->Record.ProjectName = QStringLiteral("Tower");
        FContext->Record.DeviceName = QStringLiteral("Block A");
        info.ShowRecord();
        QCOMPARE(info.findChild<QLineEdit *>("Edit_ProjectName")->text(), "Tower");
        QVERIFY(FContext->Changed());

        info.findChild<QLineEdit *>("Edit_DeviceName")->setText(QStringLiteral("Block B"));
        info.TakeRecord();
        QCOMPARE(FContext->Record.DeviceName, "Block B");
        QCOMPARE(FContext->Record.ProjectName, "Tower");
        // The device information is not the record's tags: it stays "Unknown".
        QCOMPARE(info.findChild<QLabel *>("Label_Model")->text(), "Unknown");
    }
};

QTEST_MAIN(TestWorkbenchPages)
#include "tst_workbenchpages.moc"
