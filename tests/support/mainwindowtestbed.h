#pragma once
// The main window over a simulated door station linked in-process: the program folder of a
// window test (PrepareWindowProgramFolder, so that the window's own bus opens no port of
// this machine), the scripted user, the station, the link and the window. A test class
// derives from it and calls SetUpWindow and TearDownWindow from init() and cleanup(), or
// from initTestCase() and cleanupTestCase() where one window serves every test function.

#include "app/mainform.h"
#include "doorstationsim.h"
#include "shell/operationworker.h"
#include "support/inprocesslink.h"
#include "support/workbenchtestbed.h"

#include <QTest>

#include <functional>
#include <memory>

class TMainWindowTestBed : public TWorkbenchTestBed
{
protected:
    // How far the window comes up: made only (its bus starts once it is active), shown, or
    // shown and active.
    enum class TWindowAt { Made, Exposed, Active };
    // The language files beside the program: English only, or every shipped language.
    enum class TLanguageFiles { English, Shipped };
    // What the station holds before the window sees it.
    using TStationSetUp = std::function<void(DoorSim::TDoorStationState &)>;

    [[nodiscard]] bool SetUpWindow(TWindowAt at = TWindowAt::Made, const TStationSetUp &station = {},
                                   TLanguageFiles languages = TLanguageFiles::English)
    {
        if (!SetUpBed())
            return false;
        PrepareWindowProgramFolder(FFolder.Path());
        if (languages == TLanguageFiles::Shipped)
            CopyShippedLanguageFiles(FFolder.Path());
        FSim = std::make_unique<TDoorStationSim>();
        if (station)
            FSim->EditState(station);
        FLink = std::make_unique<TInProcessLink>(*FSim);
        FForm = std::make_unique<TMainForm>(nullptr, FLink.get());
        if (at == TWindowAt::Made)
            return true;
        FForm->show();
        if (at == TWindowAt::Exposed)
            return QTest::qWaitForWindowExposed(FForm.get());
        FForm->activateWindow();
        return QTest::qWaitForWindowActive(FForm.get());
    }

    void TearDownWindow()
    {
        // A reader poll may still be on its way through the link.
        TOperationWorker::Instance().Drain();
        FForm.reset();
        FLink.reset();
        FSim.reset();
        TearDownBed();
    }

    template <class T>
    T *Child(const char *name) const
    {
        T *child = FForm->findChild<T *>(QString::fromLatin1(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }

    std::unique_ptr<TDoorStationSim> FSim;
    std::unique_ptr<TInProcessLink> FLink;
    std::unique_ptr<TMainForm> FForm;
};
