#pragma once
// A host for the workbench frame without a main window, linked in-process to a simulated
// door station, and a context for a page without the frame (header-only: the shared test
// library has no widgets). The scripted prompter comes with them.

#include "doorstationsim.h"
#include "support/inprocesslink.h"
#include "support/scriptedprompter.h"
#include "workbench/operations/operationprogress.h"
#include "workbench/workbenchcontext.h"
#include "workbench/workbenchhost.h"

#include <QList>
#include <QString>
#include <QStringList>

// The station starts unplugged; SimLink.SetPlugged(true) links it.
class TFakeWorkbenchHost : public TWorkbenchHost
{
public:
    TFakeWorkbenchHost() { SimLink.SetPlugged(false); }

    TDeviceLink &Link() override { return SimLink; }
    void SetDocumentTitle(const QString &documentName) override { Titles.append(documentName); }

    TDoorStationSim Sim;
    TInProcessLink SimLink{Sim};
    QStringList Titles;
};

// Progress that remembers what an operation reported.
class TRecordingProgress : public TOperationProgress
{
public:
    void SetRange(int min, int max) override { Min = min; Max = max; Position = min; }
    void Step(int position) override
    {
        Position = position < 0 ? Position + 1 : position;
        Positions.append(Position);
    }
    void SetTip(const QString &tip) override { Tips.append(tip); }

    int Min = 0;
    int Max = 0;
    int Position = 0;
    QList<int> Positions;
    QStringList Tips;
};

// What a page sees of the workbench frame, without the frame: the fake host's in-process
// link, a record of its own and recorded progress.
class TFakeWorkbenchContext : public TWorkbenchContext
{
public:
    TDeviceLink &Link() override { return FakeHost.Link(); }
    TWorkbenchHost &Host() override { return FakeHost; }
    TDevice_VQL27X &Device() override { return Record; }
    void MarkChanged() override { Changed = true; }
    TOperationProgress &Progress() override { return ProgressSeen; }
    void HideProgress() override { ++ProgressHidden; }
    void ShowAllPages() override { ++ShownAll; }
    void TakeAllPages() override { ++TakenAll; }

    TFakeWorkbenchHost FakeHost;
    TDevice_VQL27X Record;
    TRecordingProgress ProgressSeen;
    bool Changed = false;
    int ProgressHidden = 0;
    int ShownAll = 0;
    int TakenAll = 0;
};
