#pragma once
// The common ground of the workbench tests: a fresh folder, the program state reset (see
// ResetProgramState), a scripted user, and either the workbench frame over a fake host
// (TFrameTestBed) or one page over the fake workbench context (TPageTestBed), each with a
// simulated door station. A test class derives from one and calls its SetUpBed and
// TearDownBed from init() and cleanup().

#include "frame/workbenchframe.h"
#include "i18n/languages.h"
#include "shell/operationworker.h"
#include "i18n/textcatalogue.h"
#include "support/programstate.h"
#include "support/reportfakes.h"
#include "support/testfiles.h"
#include "support/workbenchfakes.h"

#include <QObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

// The room a page has on the workbench in the main window's client area (926 x 608, less
// the pager's tabs and frame and the bottom bar).
constexpr int PageWidthInFrame = 910;
constexpr int PageHeightInFrame = 530;

// Every visible button and label of page shows its whole text, and every control lies
// inside the page.
inline void ExpectNothingCutOff(QWidget &page)
{
    for (QWidget *widget : page.findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        if (qobject_cast<QLabel *>(widget) || qobject_cast<QPushButton *>(widget)) {
            const QSize hint = widget->sizeHint();
            QVERIFY2(widget->width() >= hint.width() && widget->height() >= hint.height(),
                     qPrintable(widget->objectName()));
        }
        QVERIFY2(page.rect().contains(QRect(widget->mapTo(&page, QPoint(0, 0)), widget->size())),
                 qPrintable(widget->objectName()));
    }
}

// The folder, the program state and the scripted user.
class TWorkbenchTestBed : public QObject
{
protected:
    // The simulated station at the start of a test.
    enum class TStation { Unplugged, Plugged };

    [[nodiscard]] bool SetUpBed()
    {
        if (!FFolder.Renew())
            return false;
        ResetProgramState(FFolder.Path());
        FPrompter = std::make_unique<TScriptedPrompter>();
        return true;
    }
    void TearDownBed()
    {
        FPrompter.reset();
        ResetProgramState(FFolder.Path());
    }

    TTestFolder FFolder;
    std::unique_ptr<TScriptedPrompter> FPrompter;
};

// The workbench frame over a fake host; the station starts unplugged, the frame is made on
// first use (so that a test can set up the station first) unless SetUpBed is told to make it.
class TFrameTestBed : public TWorkbenchTestBed
{
protected:
    enum class TFrameAt { FirstUse, SetUp };

    [[nodiscard]] bool SetUpBed(TStation station = TStation::Unplugged, TFrameAt frameAt = TFrameAt::SetUp)
    {
        if (!TWorkbenchTestBed::SetUpBed())
            return false;
        FHost = std::make_unique<TFakeWorkbenchHost>();
        if (station == TStation::Plugged)
            FHost->SimLink.SetPlugged(true);
        if (frameAt == TFrameAt::SetUp)
            Frame();
        return true;
    }
    void TearDownBed()
    {
        // A reader poll may still be on its way through the link.
        TOperationWorker::Instance().Drain();
        FFrame.reset();
        FHost.reset();
        TWorkbenchTestBed::TearDownBed();
    }

    TWorkbenchFrame &Frame()
    {
        if (!FFrame)
            FFrame = std::make_unique<TWorkbenchFrame>(*FHost);
        return *FFrame;
    }
    TDoorStationSim &Sim() const { return FHost->Sim; }

    template <class T>
    T *Child(const QString &name)
    {
        T *child = Frame().findChild<T *>(name);
        if (!child)
            qFatal("no control %s", qPrintable(name));
        return child;
    }
    void Click(const QString &button) { Child<QPushButton>(button)->click(); }

    std::unique_ptr<TFakeWorkbenchHost> FHost;
    std::unique_ptr<TWorkbenchFrame> FFrame;
};

// One page over the fake workbench context with a simulated door station (linked unless
// told otherwise) and a recording report viewer.
template <class TPage>
class TPageTestBed : public TWorkbenchTestBed
{
protected:
    // From init(): everything anew; the page itself comes with CreatePage, so that a test
    // can set up the station first.
    [[nodiscard]] bool SetUpBed(TStation station = TStation::Plugged)
    {
        if (!TWorkbenchTestBed::SetUpBed())
            return false;
        FViewer = std::make_unique<TRecordingReportViewer>();
        FContext = std::make_unique<TFakeWorkbenchContext>();
        FContext->FakeHost.SimLink.SetPlugged(station == TStation::Plugged);
        return true;
    }
    void CreatePage() { FPage = std::make_unique<TPage>(*FContext); }
    // From cleanup().
    void TearDownBed()
    {
        TOperationWorker::Instance().Drain();
        FPage.reset();
        FContext.reset();
        FViewer.reset();
        TWorkbenchTestBed::TearDownBed();
    }

    TDoorStationSim &Sim() const { return FContext->FakeHost.Sim; }
    TInProcessLink &Link() const { return FContext->FakeHost.SimLink; }

    template <class T>
    T *Child(const char *name) const
    {
        T *child = FPage->template findChild<T *>(QString::fromLatin1(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    void Click(const char *button) { Child<QPushButton>(button)->click(); }

    // Shown at the size it gets in the main window, the page keeps that size and cuts off
    // no caption.
    void ExpectPageFitsTheMainWindow()
    {
        FPage->resize(PageWidthInFrame, PageHeightInFrame);
        FPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPage.get()));
        QCOMPARE(FPage->size(), QSize(PageWidthInFrame, PageHeightInFrame));
        ExpectNothingCutOff(*FPage);
    }

    std::unique_ptr<TRecordingReportViewer> FViewer;
    std::unique_ptr<TFakeWorkbenchContext> FContext;
    std::unique_ptr<TPage> FPage;
};
