#pragma once
// A host for the workbench frame without a main window, linked in-process to a simulated
// door station, and a prompter that answers from a script and records what it was asked
// (header-only: the shared test library has no widgets).

#include "app/userprompter.h"
#include "doorstationsim.h"
#include "support/inprocesslink.h"
#include "workbench/operations/operationprogress.h"
#include "workbench/workbenchcontext.h"
#include "workbench/workbenchhost.h"

#include <QList>
#include <QQueue>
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

// A name-list entry in one line.
inline TNameListItem NameEntry(const QString &name, int addr, const QString &code, int router = 0, int gateway = 0,
                               const QString &roomNo = QString())
{
    TNameListItem entry;
    entry.OwnerName = name;
    entry.RoomAddr = addr;
    entry.UserCode = code;
    entry.RouterID = router;
    entry.GatewayID = gateway;
    entry.RoomNo = roomNo;
    return entry;
}

struct TPromptRecord
{
    QString Kind; // "Message", "Open" or "Save"
    QString Caption;
    QString Text; // message text, or the file filter
    QString DefaultSuffix;
};

// Unscripted questions answer No / Cancel and file dialogs are cancelled.
class TScriptedPrompter : public TUserPrompter
{
public:
    TScriptedPrompter() { SetUserPrompter(this); }
    ~TScriptedPrompter() override { SetUserPrompter(nullptr); }

    int Message(QWidget *, TMessageKind kind, const QString &caption, const QString &text) override
    {
        Asked.append({QStringLiteral("Message"), caption, text, {}});
        if (!Answers.isEmpty())
            return Answers.dequeue();
        return kind == TMessageKind::ConfirmYesNo ? IDNO : (kind == TMessageKind::ConfirmYesNoCancel ? IDCANCEL : IDOK);
    }
    QString OpenFileName(QWidget *, const QString &title, const QString &filter) override
    {
        Asked.append({QStringLiteral("Open"), title, filter, {}});
        return FileNames.isEmpty() ? QString() : FileNames.dequeue();
    }
    QString SaveFileName(QWidget *, const QString &title, const QString &filter, const QString &defaultSuffix,
                         const QString &) override
    {
        Asked.append({QStringLiteral("Save"), title, filter, defaultSuffix});
        return FileNames.isEmpty() ? QString() : FileNames.dequeue();
    }

    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const TPromptRecord &record : Asked)
            if (record.Kind == QLatin1String("Message"))
                texts.append(record.Text);
        return texts;
    }

    QQueue<int> Answers;
    QQueue<QString> FileNames; // an empty name cancels the dialog
    QList<TPromptRecord> Asked;
};
