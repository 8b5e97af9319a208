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
#include <QPushButton>

#include <memory>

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

    TTestFolder FFolder;
    std::unique_ptr<TScriptedPrompter> FPrompter;
    std::unique_ptr<TRecordingReportViewer> FViewer;
    std::unique_ptr<TFakeWorkbenchContext> FContext;
    std::unique_ptr<TPage> FPage;
};
