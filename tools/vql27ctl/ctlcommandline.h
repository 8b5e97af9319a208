#pragma once
// The tool's command line: options anywhere among the command and its arguments.

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

inline constexpr int DefaultWaitSeconds = 5;

struct TCtlCommandLine
{
    QString Command;
    QStringList Arguments; // after the command
    QString Port;
    int WaitSeconds = DefaultWaitSeconds;
    bool Json = false;
    bool Yes = false;
    bool Help = false;
    bool Force = false;    // write to a station tagged for another project or block
    bool Check = false;    // apply: compare only
    bool SetClock = false; // apply: set the station's clock even when nothing else changes
    bool NoSafetyCopy = false; // restore, write, apply: clear without saving what the station held
    QString Only;
    QString Cards;
    QString Csv;
    QString Project; // restore: the project file whose station the cards belong to
    int Seconds = 0;
    QSet<QString> Given; // the options given, as "--json"
    QString Error;       // why the line is no command line; empty when it is
};

TCtlCommandLine ParseCommandLine(const QStringList &arguments);

// A monitor range "7" or "3-12" within 1..32 (none when it is not one).
struct TMonitorRange
{
    int First = 1;
    int Last = 32;
};
std::optional<TMonitorRange> ParseMonitorRange(const QString &text);
