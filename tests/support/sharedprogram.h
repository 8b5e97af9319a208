#pragma once
// The program as it starts, shared by the test functions that only look at it (a page
// shown, a menu item's keys) and leave nothing that the next would see: started by the
// first that asks, in a program folder of its own whose COM1 leads nowhere, and gone with
// Release (from cleanupTestCase). Header-only, as the support library has no widgets.

#include "app/startprogram.h"
#include "core/apppath.h"
#include "shell/operationworker.h"
#include "support/programstate.h"
#include "support/testfiles.h"

#include <memory>

class TSharedProgram
{
public:
    // The main window, started on first use; the caller's program folder is the current one
    // again afterwards.
    TMainForm &Window()
    {
        if (!FRun) {
            const QString callersFolder = AppPath();
            if (!FFolder.Renew())
                qFatal("no folder for the shared program");
            PrepareWindowProgramFolder(FFolder.Path());
            FRun = std::make_unique<TProgramWindows>(StartProgram());
            ResetProgramState(callersFolder);
        }
        return *FRun->MainForm;
    }

    void Release()
    {
        // A reader poll may still be on its way through the link.
        TOperationWorker::Instance().Drain();
        FRun.reset();
    }

private:
    TTestFolder FFolder;
    std::unique_ptr<TProgramWindows> FRun;
};
