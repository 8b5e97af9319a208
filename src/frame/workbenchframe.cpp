// The workbench frame: its pages, change tracking, texts, progress display and page changes.

#include "frame/workbenchframe.h"

#include "forms/workframewidgets.h"
#include "shell/buttonmnemonics.h"
#include "shell/messagehelpers.h"
#include "shell/uiaction.h"
#include "i18n/textcatalogue.h"
#include "workbench/pages/access/accesspage.h"
#include "workbench/pages/advanced/advparampage.h"
#include "workbench/pages/debug/debugpage.h"
#include "workbench/pages/info/infopage.h"
#include "workbench/pages/param/parampage.h"
#include "workbench/pages/roomtable/roomtablepage.h"
#include "workbench/pages/trace/tracepage.h"
#include "workbench/pageswitch.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>

#include <algorithm>

// The order matters. The controls are built first. The pages are then added in tab order, so
// FPages and FCaptionKeys index like WorkPage's tabs. The shortcut actions exist before
// ApplyLanguage reads their keys into the tooltips.
TWorkbenchFrame::TWorkbenchFrame(TWorkbenchHost &host, QWidget *owner)
    : TBaseFrame(owner), FHost(host)
{
    setObjectName(QStringLiteral("DefDeviceWorkFrame"));
    BuildWorkFrame(this, F);
    // No station has told its model yet.
    FProject.Device().Model.clear();

    // The pages in their order; each line adds one.
    FInfoPage = AddPage(new TInfoPage(*this), "Page_Info", "Information", u"Label_PageInfo");
    FParamPage = AddPage(new TParamPage(*this), "Page_Param", "Parameter", u"Label_PageParam");
    FAdvParamPage = AddPage(new TAdvParamPage(*this), "Page_AdvParam", "Advance", u"Label_PageAdvParam");
    FAccessPage = AddPage(new TAccessPage(*this), "Page_Access", "Access Control", u"Label_PageAccess");
    AddPage(new TRoomTablePage(*this), "Page_RoomTable", "Room Table", u"Label_PageRoomTable");
    AddPage(new TDebugPage(*this), "Page_Debug", "Debug", u"Label_PageDebug");
    AddPage(new TTracePage(*this), "Page_Trace", "Trace", u"Label_PageTrace");

    F.WorkPage->setCurrentIndex(0);
    // The switcher reports each page entered; PageEntered then shows Upload only on pages that ask
    // for it.
    new TPageSwitch(F.WorkPage, [this](TWorkbenchPage *page) { PageEntered(page); });
    connect(F.Btn_Upload, &QPushButton::clicked, this, UiSlot([this] { Btn_UploadClick(); }));
    // The key reads the station wherever the Upload button shows.
    FUploadKey = new QAction(this);
    FUploadKey->setObjectName(QStringLiteral("Act_Upload"));
    FUploadKey->setShortcut(UploadShortcut);
    FUploadKey->setShortcutContext(Qt::WindowShortcut);
    addAction(FUploadKey);
    connect(FUploadKey, &QAction::triggered, this, UiSlot([this] {
        // The key works window-wide, so it checks the button itself: a hidden or disabled Upload
        // (another page, or an operation running) ignores the key.
        if (!F.Btn_Upload->isHidden() && F.Btn_Upload->isEnabled())
            Btn_UploadClick();
    }));
    connect(F.Btn_CancelOperation, &QPushButton::clicked, this, [this] { CancelOperation(); });
    // Escape stops a running operation; otherwise it is the pages' (an open grid editor's).
    FCancelKey = new QAction(this);
    FCancelKey->setObjectName(QStringLiteral("Act_CancelOperation"));
    FCancelKey->setShortcut(CancelShortcut);
    FCancelKey->setShortcutContext(Qt::WindowShortcut);
    // Stays disabled until ShowProgress shows Cancel; HideProgress disables it again.
    FCancelKey->setEnabled(false);
    addAction(FCancelKey);
    // Going through the button's click makes a second Escape do nothing once CancelOperation has
    // disabled the button.
    connect(FCancelKey, &QAction::triggered, F.Btn_CancelOperation, &QPushButton::click);
    const auto addPageKey = [this](const char *name, QKeyCombination key, int step) {
        auto *pageKey = new QAction(this);
        pageKey->setObjectName(QString::fromLatin1(name));
        pageKey->setShortcut(key);
        pageKey->setShortcutContext(Qt::WindowShortcut);
        addAction(pageKey);
        connect(pageKey, &QAction::triggered, this, [this, step] { TurnPage(step); });
    };
    addPageKey("Act_NextPage", NextPageShortcut, 1);
    addPageKey("Act_PreviousPage", PreviousPageShortcut, -1);

    // Building the pages showed their starting values.
    FProject.MarkUnchanged();
    ApplyLanguage();
}

TWorkbenchFrame::~TWorkbenchFrame() = default;

// Appends to FPages and FCaptionKeys together, so index i of both stays equal to tab i.
void TWorkbenchFrame::AddPageTab(TWorkbenchPage *page, const char *name, const char *caption,
                                     QStringView captionKey)
{
    page->setObjectName(QString::fromLatin1(name));
    F.WorkPage->addTab(page, QString::fromLatin1(caption));
    FPages.push_back(page);
    FCaptionKeys.push_back(captionKey);
}

void TWorkbenchFrame::ApplyLanguage()
{
    TBaseFrame::ApplyLanguage();
    for (std::size_t i = 0; i < FPages.size(); ++i)
        if (!FCaptionKeys[i].isEmpty())
            F.WorkPage->setTabText(int(i), Text(FCaptionKeys[i]));
    F.Btn_Upload->setText(Text(u"Btn_Upload"));
    F.Btn_CancelOperation->setText(Text(u"Btn_CancelOperation"));
    // Each tooltip ends with its key in brackets, in the platform's notation.
    F.Btn_CancelOperation->setToolTip(Text(u"Btn_CancelOperationHint") + QStringLiteral(" (")
                                      + FCancelKey->shortcut().toString(QKeySequence::NativeText) + u')');
    F.Btn_Upload->setToolTip(Text(u"Btn_UploadHint") + QStringLiteral(" (")
                             + FUploadKey->shortcut().toString(QKeySequence::NativeText) + u')');
    for (TWorkbenchPage *page : FPages)
        page->ApplyLanguage();
    // Mnemonics and accessible names come last because they read the translated texts just set on
    // the frame and the pages.
    AssignButtonMnemonics();
    NameWrappedEditors(this);
}

// Upload shows with most pages, and the window's menus answer to Alt too: their letters
// are taken before the buttons of each page (of each access sub-page, which show one at a
// time) get theirs.
void TWorkbenchFrame::AssignButtonMnemonics()
{
    QSet<QChar> taken;
    if (const QMenuBar *menus = window()->findChild<QMenuBar *>())
        for (const QAction *menu : menus->actions())
            if (const QChar letter = MnemonicLetter(menu->text()); !letter.isNull())
                taken.insert(letter);
    AssignMnemonics({F.Btn_Upload}, taken);
    for (QWidget *scope : ButtonScopes()) {
        // Each scope starts from its own copy of the menu and Upload letters, so the letters
        // chosen on one page do not restrict another page.
        QSet<QChar> scopeTaken = taken;
        const QList<QPushButton *> buttons = scope->findChildren<QPushButton *>();
        AssignMnemonics(QList<QAbstractButton *>(buttons.cbegin(), buttons.cend()), scopeTaken);
    }
}

void TWorkbenchFrame::PageEntered(TWorkbenchPage *page)
{
    F.Btn_Upload->setVisible(page->ShowsUpload());
    page->Entered();
}

void TWorkbenchFrame::ShowRecord()
{
    // The scope object lives through the whole loop, so every page's change handlers run inside
    // it.
    const TProjectDocument::TShowingScope showing(FProject);
    for (TWorkbenchPage *page : FPages)
        page->ShowRecord();
}

void TWorkbenchFrame::ShowAllPages()
{
    ShowRecord();
    FInfoPage->ShowDeviceInfo();
}

void TWorkbenchFrame::TakeAllPages()
{
    for (TWorkbenchPage *page : FPages)
        page->TakeRecord();
}

void TWorkbenchFrame::CommitEdits()
{
    for (TWorkbenchPage *page : FPages)
        page->CommitEdits();
}

void TWorkbenchFrame::ClearDevInfo()
{
    FInfoPage->ClearDevInfo();
}

void TWorkbenchFrame::LinkChanged(bool linked)
{
    for (TWorkbenchPage *page : FPages)
        page->LinkChanged(linked);
}

void TWorkbenchFrame::Closing()
{
    for (TWorkbenchPage *page : FPages)
        page->Closing();
}

QList<QWidget *> TWorkbenchFrame::ButtonScopes() const
{
    QList<QWidget *> scopes;
    for (TWorkbenchPage *page : FPages) {
        if (page != FAccessPage) {
            scopes.append(page);
            continue;
        }
        // The access page adds its Device and File sub-pages as separate scopes instead of itself;
        // a sub-page that is absent is skipped.
        for (TAccessSubPage which : {TAccessSubPage::Device, TAccessSubPage::File})
            if (TWorkbenchPage *subPage = FAccessPage->SubPage(which))
                scopes.append(subPage);
    }
    return scopes;
}

void TWorkbenchFrame::ShowProgress(int position)
{
    QProgressBar *bar = F.ProgressBar;
    if (position < 0)
        bar->setValue(std::max(bar->value(), bar->minimum()) + 1);
    else
        bar->setValue(position);
    bar->show();
    // The tip's place holds the bar and Cancel at the right, also while it says nothing.
    F.Label_UploadTip->show();
    // Only an operation that is running can be stopped.
    if (FOperations > 0 && F.Btn_CancelOperation->isHidden()) {
        F.Btn_CancelOperation->show();
        FCancelKey->setEnabled(true);
    }
}

void TWorkbenchFrame::HideProgress()
{
    F.ProgressBar->hide();
    F.Label_UploadTip->hide();
    F.Btn_CancelOperation->hide();
    FCancelKey->setEnabled(false);
}

void TWorkbenchFrame::CancelOperation()
{
    if (FOperations == 0)
        return;
    FProgress.RequestCancel(true);
    // Pressed once: the operation stops after the exchange in flight.
    F.Btn_CancelOperation->setEnabled(false);
}

void TWorkbenchFrame::TurnPage(int step)
{
    // The pages are off while an operation runs.
    if (!F.WorkPage->isEnabled())
        return;
    const int count = F.WorkPage->count();
    // step % count keeps large steps in range, and + count lets a negative step wrap. For example,
    // with 7 pages at index 0 and step −1: (0 + (−1) + 7) % 7 = 6, the last page.
    F.WorkPage->setCurrentIndex((F.WorkPage->currentIndex() + step % count + count) % count);
    F.WorkPage->tabBar()->setFocus(Qt::ShortcutFocusReason);
}

void TWorkbenchFrame::OperationStarted()
{
    // Operations nest: only the first one clears an old cancel request, remembers the focus and
    // disables the pages and Upload.
    if (FOperations++ > 0)
        return;
    FProgress.RequestCancel(false);
    FFocusBeforeOperation = QApplication::focusWidget();
    F.WorkPage->setEnabled(false);
    F.Btn_Upload->setEnabled(false);
}

void TWorkbenchFrame::OperationEnded()
{
    // Only the last operation to end restores the frame. Cancel is re-enabled because a press
    // disabled it.
    if (--FOperations > 0)
        return;
    HideProgress();
    F.Btn_CancelOperation->setEnabled(true);
    F.WorkPage->setEnabled(true);
    F.Btn_Upload->setEnabled(true);
    if (FFocusBeforeOperation)
        FFocusBeforeOperation->setFocus();
}

void TWorkbenchFrame::TFrameProgress::SetRange(int min, int max)
{
    // Runs on the frame's thread: the call is queued when it comes from the worker, so bar updates
    // apply in the order of the calls.
    QMetaObject::invokeMethod(&FFrame, [this, min, max] {
        FFrame.F.ProgressBar->setRange(min, max);
        // The bar restarts at min, so the first negative Step moves it to min + 1.
        FFrame.F.ProgressBar->setValue(min);
    });
}

void TWorkbenchFrame::TFrameProgress::Step(int position)
{
    QMetaObject::invokeMethod(&FFrame, [this, position] { FFrame.ShowProgress(position); });
}

bool TWorkbenchFrame::TFrameProgress::ConfirmStop(const QString &question)
{
    bool stop = true;
    // The worker waits for the answer. Declining clears the cancel request and re-enables Cancel,
    // so the operation goes on and can be stopped again.
    const auto ask = [&] {
        stop = ConfirmDestructive(question);
        if (!stop) {
            RequestCancel(false);
            FFrame.F.Btn_CancelOperation->setEnabled(true);
        }
    };
    // On the frame's own thread the question is asked directly, because a blocking queued call to
    // the calling thread would deadlock.
    if (QThread::currentThread() == FFrame.thread())
        ask();
    else
        QMetaObject::invokeMethod(&FFrame, ask, Qt::BlockingQueuedConnection);
    return stop;
}

void TWorkbenchFrame::TFrameProgress::SetTip(const QString &tip)
{
    QMetaObject::invokeMethod(&FFrame, [this, tip] {
        QLabel *label = FFrame.F.Label_UploadTip;
        label->setText(tip);
        // An empty tip hides the label only while the progress bar is hidden; while the bar shows,
        // the label keeps holding the bar and Cancel at the right.
        label->setVisible(!tip.isEmpty() || !FFrame.F.ProgressBar->isHidden());
    });
}

void TWorkbenchFrame::QuerySaveAccessFile()
{
    FAccessPage->QuerySaveAccessFile();
}
