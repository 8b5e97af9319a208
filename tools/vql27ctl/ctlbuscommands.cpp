// The commands about the bus: the monitor scans, the trace and the ports.

#include "ctlcommands.h"

#include "core/spreadsheetcell.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/busscan.h"
#include "workbench/operations/bustrace.h"

#include <QElapsedTimer>
#include <QSaveFile>
#include <QThread>

namespace {

// RunPorts lists ports 1 to 12 whether or not they exist.
constexpr int PortCount = 12;

// Writes lines to fileName whole or not at all: a failed export leaves the old file.
void WriteCsv(const QString &fileName, const QStringList &lines)
{
    // A failed open and a failed commit both fall through to the throw, with the error text of
    // that step. Lines end in CRLF and are UTF-8.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        for (const QString &line : lines)
            file.write((line + QStringLiteral("\r\n")).toUtf8());
        if (file.commit())
            return;
    }
    throw ECtlFailure{file.fileName() + QStringLiteral(": ") + file.errorString(), ExitFailed, QStringLiteral("file")};
}

QString StateText(TMonitorState state)
{
    // Error, and any value not listed, falls through to the read-error text.
    switch (state) {
    case TMonitorState::Online:
        return Text(u"APP_Online");
    case TMonitorState::Offline:
        return Text(u"APP_Offline");
    case TMonitorState::Error:
        break;
    }
    return Text(u"APP_ReadError");
}

// These are language-independent keys for the JSON document, unlike StateText.
QString StateKey(TMonitorState state)
{
    switch (state) {
    case TMonitorState::Online:
        return QStringLiteral("online");
    case TMonitorState::Offline:
        return QStringLiteral("offline");
    case TMonitorState::Error:
        break;
    }
    return QStringLiteral("error");
}

QString VoltageText(const std::optional<double> &volts)
{
    // Two decimals, so 17.6 gives "17.60". A missing reading gives an empty CSV cell, and the JSON
    // key is left out.
    return volts ? QString::number(*volts, 'f', 2) : QString();
}

int RunScan(TCtlRun &run, TBusScanKind kind)
{
    // With no argument the default TMonitorRange is used. An argument that does not parse, such as
    // "0-40", gives no range and a usage failure.
    const std::optional<TMonitorRange> range =
        run.Line.Arguments.isEmpty() ? TMonitorRange{} : ParseMonitorRange(run.Line.Arguments.at(0));
    if (!range)
        throw ECtlFailure{QStringLiteral("a range is 1 to 32, as 5 or 3-12"), ExitUsage, QStringLiteral("usage")};
    CheckDeviceLinked(*run.Link);
    const bool diagnose = kind == TBusScanKind::Diagnose;
    std::vector<TMonitorScanResult> results;
    // Results are only collected during the scan and printed once it has finished.
    ScanMonitors(*run.Link, kind, range->First, range->Last, run.Progress(),
                 [&](const TMonitorScanResult &result) { results.push_back(result); });

    // The CSV header uses fixed English names, while the printed header comes from the text
    // catalogue.
    QStringList header = {QStringLiteral("Address"), QStringLiteral("Online")};
    if (diagnose)
        header << QStringLiteral("WorkVoltage") << QStringLiteral("StandbyVoltage");
    QStringList csv = {CsvLine(header)};
    QJsonArray monitors;
    run.Say(Text(u"Label_PDebugUserCode") + u'\t' + Text(u"Field_Query_DebugOnline")
            + (diagnose ? u'\t' + Text(u"Field_Query_DebugWorkVoltage") + u'\t' + Text(u"Field_Query_DebugStandbyVoltage")
                        : QString()));
    for (const TMonitorScanResult &result : results) {
        QStringList cells = {QString::number(result.Address), StateText(result.State)};
        QJsonObject monitor{{QStringLiteral("address"), result.Address}, {QStringLiteral("state"), StateKey(result.State)}};
        if (diagnose) {
            cells << VoltageText(result.WorkVoltage) << VoltageText(result.StandbyVoltage);
            if (result.WorkVoltage)
                monitor.insert(QStringLiteral("workVoltage"), *result.WorkVoltage);
            if (result.StandbyVoltage)
                monitor.insert(QStringLiteral("standbyVoltage"), *result.StandbyVoltage);
        }
        monitors.append(monitor);
        csv.append(CsvLine(cells));
        run.Say(cells.join(u'\t'));
    }
    run.Document.insert(QStringLiteral("monitors"), monitors);
    // The CSV is written only after the JSON document holds the monitors, so a write failure comes
    // after the results were printed.
    if (run.Line.Given.contains(QStringLiteral("--csv")))
        WriteCsv(run.Line.Csv, csv);
    return ExitDone;
}

QStringList RecordCells(int number, const TDeviceCmd_91_R &record)
{
    // The time has milliseconds, for example 14:03:07.250.
    return {QString::number(number), record.CmdTime.toString(QStringLiteral("HH:mm:ss.zzz")),
            record.Succeeded() ? Text(u"APP_Succ") : Text(u"APP_Test"),
            record.SrcAddr, record.DestAddr, record.TransCode, record.TransData};
}

} // namespace

int RunOnlineCheck(TCtlRun &run)
{
    return RunScan(run, TBusScanKind::OnlineCheck);
}

int RunDiagnose(TCtlRun &run)
{
    return RunScan(run, TBusScanKind::Diagnose);
}

// Records are printed as they arrive; the trace stops at the end of its time, at a signal or
// when standard output is closed (piped to a reader that ended), and the station is always
// told to stop.
int RunTrace(TCtlRun &run)
{
    if (!run.Line.Given.contains(QStringLiteral("--seconds")))
        throw ECtlFailure{QStringLiteral("trace needs --seconds N"), ExitUsage, QStringLiteral("usage")};
    CheckDeviceLinked(*run.Link);
    // A stream in the WriteFailed state is taken to mean the reader has gone.
    const auto outputClosed = [&run] { return run.Env.Out.status() == QTextStream::WriteFailed; };
    const auto stopAsked = [&] { return run.Signal() != 0 || outputClosed(); };
    TBusTrace trace(*run.Link);
    QStringList csv = {CsvLine({QStringLiteral("No"), QStringLiteral("TraceTime"), QStringLiteral("TransSucc"),
                                QStringLiteral("SrcAddr"), QStringLiteral("DestAddr"), QStringLiteral("TransCode"),
                                QStringLiteral("TransData")})};
    QJsonArray records;
    int count = 0;
    const auto take = [&] {
        // Each call drains the records received so far. count carries the numbering across calls,
        // so numbers run 1, 2, 3 without gaps.
        for (const std::unique_ptr<TDeviceCmd_91_R> &record : trace.TakeRecords()) {
            const QStringList cells = RecordCells(++count, *record);
            csv.append(CsvLine(cells));
            records.append(QJsonObject{{QStringLiteral("number"), count},
                                       {QStringLiteral("time"), cells.at(1)},
                                       {QStringLiteral("succeeded"), record->Succeeded()},
                                       {QStringLiteral("source"), record->SrcAddr},
                                       {QStringLiteral("destination"), record->DestAddr},
                                       {QStringLiteral("code"), record->TransCode},
                                       {QStringLiteral("data"), record->TransData}});
            run.Say(cells.join(u'\t'));
            // Flushing each record lets a piped reader see it at once, and makes a closed pipe
            // show up in the next outputClosed check.
            run.Env.Out.flush();
        }
    };
    trace.Start();
    QElapsedTimer elapsed;
    elapsed.start();
    // Widening to qint64 before multiplying keeps a large --seconds from overflowing. With
    // TracePollMs 0 the loop polls without sleeping.
    while (!stopAsked() && elapsed.elapsed() < qint64(run.Line.Seconds) * 1000) {
        take();
        if (run.Env.TracePollMs > 0)
            QThread::msleep(run.Env.TracePollMs);
    }
    // One last drain catches records that came in during the last wait.
    take();
    // Stop is reached after a timeout, a signal or a closed output alike. The records and CSV are
    // still stored afterwards.
    const bool stopped = trace.Stop();
    run.Document.insert(QStringLiteral("records"), records);
    if (run.Line.Given.contains(QStringLiteral("--csv")))
        WriteCsv(run.Line.Csv, csv);
    if (stopAsked()) {
        run.Env.Err << Text(u"CTL_Interrupted") << '\n';
        // A signal gives that signal's exit code; otherwise the output was closed.
        return run.Signal() != 0 ? run.SignalExit() : ExitOutputClosed;
    }
    // A failed stop is reported only when the trace was not interrupted.
    if (!stopped)
        throw ECtlFailure{Text(u"APP_StopTraceAgain"), ExitFailed, QStringLiteral("APP_StopTraceAgain")};
    return ExitDone;
}

int RunPorts(TCtlRun &run)
{
    QJsonArray ports;
    for (int number = 1; number <= PortCount; ++number) {
        // Without DescribePort each port is still listed, with an empty description.
        const QString description = run.Env.DescribePort ? run.Env.DescribePort(number) : QString();
        ports.append(QJsonObject{{QStringLiteral("port"), number}, {QStringLiteral("description"), description}});
        run.Say(description);
    }
    run.Document.insert(QStringLiteral("ports"), ports);
    return ExitDone;
}
