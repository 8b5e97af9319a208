#pragma once
// The common ground of the page tests: a page over the fake workbench context with a
// linked simulated door station, a scripted user, a recording report viewer and a fresh
// folder; the English texts again after each test.

#include "reportfakes.h"
#include "workbenchfakes.h"

#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "support/testfiles.h"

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

template <class TPage>
class TPageTestBed : public QObject
{
protected:
    // From init(): everything anew; the page itself comes with CreatePage, so that a test
    // can set up the station first.
    bool SetUpBed()
    {
        ResetTextsToEnglish();
        FPrompter = std::make_unique<TScriptedPrompter>();
        FViewer = std::make_unique<TRecordingReportViewer>();
        FContext = std::make_unique<TFakeWorkbenchContext>();
        Link().SetPlugged(true);
        return FFolder.Renew();
    }
    void CreatePage() { FPage = std::make_unique<TPage>(*FContext); }
    // From cleanup().
    void TearDownBed()
    {
        FPage.reset();
        FContext.reset();
        FViewer.reset();
        FPrompter.reset();
        LanguageStrings.Clear();
        ResetTextsToEnglish();
    }

    TDoorStationSim &Sim() { return FContext->FakeHost.Sim; }
    TInProcessLink &Link() { return FContext->FakeHost.SimLink; }

    template <class T>
    T *Child(const char *name)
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

    TTestFolder FFolder;
    std::unique_ptr<TScriptedPrompter> FPrompter;
    std::unique_ptr<TRecordingReportViewer> FViewer;
    std::unique_ptr<TFakeWorkbenchContext> FContext;
    std::unique_ptr<TPage> FPage;
};
