#pragma once
// What a run of the tool works with, so that tests can run every command in-process:
// where it writes, whether a person is at the terminal, how it reaches the station, and
// the signal that asks it to stop.

#include "bus/devicelink.h"

#include <QString>
#include <QTextStream>

#include <atomic>
#include <functional>

// The documented exit codes.
enum TCtlExit : int {
    ExitDone = 0,
    ExitUsage = 1,        // a wrong command line, or a confirmation not given
    ExitNoStation = 2,    // no port, or no VQL27X answering
    ExitFailed = 3,       // the operation failed (the tool's message and code byte)
    ExitDifferences = 4,  // diff or apply found differences
    ExitInterrupted = 130, // Ctrl-C; after SIGTERM or SIGHUP 128 + its number (143, 129)
    ExitOutputClosed = 141 // standard output closed (a pipe's reader ended), as after SIGPIPE
};

// Why a run failed: a stable key (a text key such as "CTL_NoStation", or "usage") and the
// message in the settings' language.
struct TCtlError
{
    QString Key;
    QString Message;
};

struct TCtlEnvironment
{
    TCtlEnvironment(QTextStream &out, QTextStream &err) : Out(out), Err(err) {}

    QTextStream &Out;
    QTextStream &Err;
    // Standard error is a terminal: progress is drawn there.
    bool ProgressOnTerminal = false;
    // A person can answer a question; ReadAnswer reads one line of the answer.
    bool CanAsk = false;
    std::function<QString()> ReadAnswer;
    // The linked station for --port and --wait (seconds), or none with why not.
    std::function<TDeviceLink *(const QString &port, int waitSeconds, TCtlError &why)> OpenStation;
    // The port descriptions of the settings dialog, for "ports".
    std::function<QString(int number)> DescribePort;
    // The signal that asks the run to stop (Ctrl-C, SIGTERM, SIGHUP), 0 while none came;
    // long commands poll it.
    const std::atomic<int> *Interrupted = nullptr;
    // How long a trace sleeps between polls of its records (tests: 0).
    int TracePollMs = 50;
};

// Runs the command line (without the program name) and returns its exit code.
int RunCtl(const QStringList &arguments, TCtlEnvironment &environment);
