#pragma once
// The tool's commands: what each takes, and the state of one run they share.

#include "ctlcommandline.h"
#include "ctlenvironment.h"
#include "workbench/operations/operationprogress.h"
#include "workbench/operations/stationcompare.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>
#include <vector>

// A failure of the tool's own (a missing file, a refused confirmation): its message, exit
// code and the key --json names it by (empty: "usage" for exit 1, else "failed").
struct ECtlFailure
{
    QString Message;
    int Exit = ExitFailed;
    QString Key;
};

struct TCtlRun
{
    TCtlRun(TCtlEnvironment &env, const TCtlCommandLine &line) : Env(env), Line(line) {}

    TCtlEnvironment &Env;
    const TCtlCommandLine &Line;
    TDeviceLink *Link = nullptr; // set before a command that needs the station runs
    QJsonObject Document;        // what --json prints

    bool Json() const { return Line.Json; }
    // The signal that asks the run to stop; 0 while none came.
    int Signal() const { return Env.Interrupted ? Env.Interrupted->load() : 0; }
    // The exit code after that signal.
    int SignalExit() const { return 128 + Signal(); }
    // A line for people (nothing with --json); ends the progress line first.
    void Say(const QString &line);
    // Clears the progress line, if one is drawn.
    void EndProgress() { FProgress.reset(); }
    // The progress of an operation: drawn on a terminal, silent otherwise.
    TOperationProgress &Progress();
    // Asks "question [y/N]" on the terminal; false without --yes when none can answer
    // (then the message says so).
    bool Confirmed(const QString &question);
    // The differences for people, one per line, or into the document under "differences".
    void Report(const TDifferences &differences);

private:
    std::unique_ptr<TOperationProgress> FProgress;
};

struct TCtlCommand
{
    const char *Name;
    const char *Synopsis;    // after "vql27ctl [--port P] [--wait N] [--json] "
    const char *Description; // what --help says
    QStringList Options;     // the command's own options
    int MinArguments;
    int MaxArguments;
    bool NeedsStation;
    int (*Run)(TCtlRun &run);
};

const std::vector<TCtlCommand> &CtlCommands();

// The commands, defined in the files of their kind.
int RunInfo(TCtlRun &run);
int RunRead(TCtlRun &run);
int RunWrite(TCtlRun &run);
int RunBackup(TCtlRun &run);
int RunRestore(TCtlRun &run);
int RunDiff(TCtlRun &run);
int RunApply(TCtlRun &run);
int RunOnlineCheck(TCtlRun &run);
int RunDiagnose(TCtlRun &run);
int RunTrace(TCtlRun &run);
int RunPorts(TCtlRun &run);
