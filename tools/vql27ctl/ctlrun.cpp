// Dispatch, help, and how a run ends: errors and exit codes, the --json document.

#include "ctlcommands.h"
#include "ctlprogress.h"

#include "device/devicefileerror.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/operationfailure.h"

#include <QDir>
#include <QJsonDocument>

namespace {

// The invocation prefix shared by the general usage and by each command's help, so the global
// options read the same in both.
const QString Common = QStringLiteral("vql27ctl [--port P] [--wait N] [--json] ");

// Lists one line per command, name and synopsis, in the order CtlCommands() gives them, then the
// exit codes. UsageError sends it to standard error and help sends it to standard output.
void PrintUsage(QTextStream &stream)
{
    stream << "Usage: " << Common << "COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const TCtlCommand &command : CtlCommands())
        stream << "  " << command.Name << ' ' << command.Synopsis << '\n';
    stream << "\nvql27ctl COMMAND --help tells more about a command; man vql27ctl tells all.\n"
              "Exit codes: 0 done, 1 usage, 2 no port, port in use or no station, 3 the operation\n"
              "failed, 4 differences found, 128+N after signal N (130 Ctrl-C, 129 SIGHUP, 143 SIGTERM),\n"
              "141 standard output closed.\n";
}

// Help for one command: the shared prefix, its synopsis and description, then the global options
// that every command accepts.
void PrintCommandHelp(QTextStream &stream, const TCtlCommand &command)
{
    stream << "Usage: " << Common << command.Name << ' ' << command.Synopsis << "\n\n" << command.Description
           << "\n\n  --port P   the port: 3 or COM3 (as in the settings), a device path (/dev/ttyUSB0),\n"
              "             tcp://host:port or rfc2217://host:port (a network serial server)\n"
              "  --wait N   seconds to wait for the door station (default 5)\n"
              "  --json     one JSON document on standard output\n"
              "\nOne program at a time on a port: another that holds it is named and the run refused\n"
              "(exit 2). A network server is connected to once per run; with ser2net's kickolduser a\n"
              "second client cuts off the first, so run one command per server at a time.\n";
}

// An exact match on the name. An empty name, or one no command has, yields null; RunCtl relies on
// that both for a bare "help" and for an unknown command.
const TCtlCommand *CommandNamed(const QString &name)
{
    for (const TCtlCommand &command : CtlCommands())
        if (name == QLatin1String(command.Name))
            return &command;
    return nullptr;
}

// The options a command does not take, or an empty text.
QString ForeignOption(const TCtlCommandLine &line, const TCtlCommand &command)
{
    // The four global options pass for every command; any other option in Given must be in the
    // command's own Options.
    static const QSet<QString> everywhere = {QStringLiteral("--port"), QStringLiteral("--wait"),
                                             QStringLiteral("--json"), QStringLiteral("--help")};
    // Only the first foreign option is returned, in the order of Given, so the usage error names
    // one.
    for (const QString &option : line.Given)
        if (!everywhere.contains(option) && !command.Options.contains(option))
            return option;
    return QString();
}

// Where the tool tells a safety copy lies, and how to put it back.
constexpr TSafetyCopyWords CtlSafetyCopyWords{u"CTL_SafetyCopyCards", u"CTL_SafetyCopyNames"};

// What the station holds after an operation failed past its clearing command, and the
// safety copy of what it held before.
void InsertHolds(QJsonObject &fields, const EOperationFailure &failure)
{
    // The path is turned to the platform's separators, for example backslashes on Windows, before
    // it goes into the document.
    if (!failure.SafetyCopy().isEmpty())
        fields.insert(QStringLiteral("safety_copy"), QDir::toNativeSeparators(failure.SafetyCopy()));
    // Without Holds only the safety copy, if there is one, is reported; with it, written of total
    // tells how far the rewrite got.
    if (!failure.Holds())
        return;
    fields.insert(QStringLiteral("written"), failure.Holds()->Written);
    fields.insert(QStringLiteral("total"), failure.Holds()->Total);
}

// Every document names the program's version and the exit code.
void PrintDocument(TCtlEnvironment &env, QJsonObject document, int exitCode)
{
    // Inserted last, so these two keys win over any key of the same name a command put in the
    // document. The document is taken by value, so run.Document is not changed.
    document.insert(QStringLiteral("version"), QStringLiteral(VQL_VERSION));
    document.insert(QStringLiteral("exit"), exitCode);
    env.Out << QJsonDocument(document).toJson(QJsonDocument::Indented);
}

// The fields are taken by value and key and message are added on top, replacing any fields of the
// same name.
QJsonObject ErrorObject(const QString &key, const QString &message, QJsonObject fields = {})
{
    fields.insert(QStringLiteral("key"), key);
    fields.insert(QStringLiteral("message"), message);
    return fields;
}

// A wrong command line; with --json anywhere on it, also the document with its error.
int UsageError(TCtlEnvironment &env, const QStringList &arguments, const TCtlCommandLine &line, const QString &why)
{
    // The raw arguments are searched for --json because a failed parse may never have filled
    // line.Json; the document still gets printed.
    env.Err << "vql27ctl: " << why << '\n';
    PrintUsage(env.Err);
    if (arguments.contains(QStringLiteral("--json")))
        PrintDocument(env,
                      QJsonObject{{QStringLiteral("command"), line.Command},
                                  {QStringLiteral("error"), ErrorObject(QStringLiteral("usage"), why)}},
                      ExitUsage);
    // Both streams are flushed here because the caller returns this code at once.
    env.Out.flush();
    env.Err.flush();
    return ExitUsage;
}

// The counts a cancelled operation tells, as fields: how many of how many it had written
// (or read) when it stopped. A stop past a clearing command carries them itself (Holds);
// the others are known by their text's key.
QJsonObject CancelledCounts(const EOperationCancelled &cancelled)
{
    // A stop past a clearing command carries its own written and total through InsertHolds; the
    // key table below is then not consulted.
    QJsonObject fields;
    InsertHolds(fields, cancelled);
    if (cancelled.Holds())
        return fields;
    // Each text key maps to the field its first value fills. For example, APP_CardReadCancelled
    // with the values 37 and 120 gives read 37 and total 120.
    static const QHash<QString, QString> done = {{QStringLiteral("APP_CardChangesCancelled"), QStringLiteral("written")},
                                                 {QStringLiteral("APP_CardReadCancelled"), QStringLiteral("read")}};
    const auto found = done.constFind(cancelled.Key());
    // Any other key, or a value count other than two, leaves only what InsertHolds put in, which
    // is possibly nothing.
    if (found == done.constEnd() || cancelled.Values().size() != 2)
        return fields;
    fields.insert(*found, cancelled.Values().at(0).toInt());
    fields.insert(QStringLiteral("total"), cancelled.Values().at(1).toInt());
    return fields;
}

} // namespace

// The progress line is cleared first so the message is not drawn over the bar. With --json nothing
// but the document goes to standard output.
void TCtlRun::Say(const QString &line)
{
    EndProgress();
    if (!Json())
        Env.Out << line << '\n';
}

// Created on first use and kept for the run. The bar is drawn only when standard error is a
// terminal, but the interrupt flag is passed either way, so Ctrl-C still cancels.
TOperationProgress &TCtlRun::Progress()
{
    if (!FProgress)
        FProgress = std::make_unique<TTerminalProgress>(Env.ProgressOnTerminal ? &Env.Err : nullptr, Env.Interrupted);
    return *FProgress;
}

// --yes answers yes without asking. Without a terminal, or without a way to read an answer, the
// question is refused with a message and counts as no.
bool TCtlRun::Confirmed(const QString &question)
{
    if (Line.Yes)
        return true;
    if (!Env.CanAsk || !Env.ReadAnswer) {
        Env.Err << Text(u"CTL_ConfirmNeedsTerminal") << '\n';
        return false;
    }
    // The question goes to standard error and is flushed so it shows before the read blocks.
    Env.Err << question << " [y/N] ";
    Env.Err.flush();
    const QString answer = Env.ReadAnswer().trimmed().toLower();
    // The answer is trimmed and lowercased. y, yes or the translated yes accept; anything else, an
    // empty line included, declines.
    return answer == u"y" || answer == u"yes" || answer == Text(u"CTL_Yes").toLower();
}

void TCtlRun::Report(const TDifferences &differences)
{
    // Entries are added to any differences already in the document, so several calls accumulate
    // into one list.
    QJsonArray list = Document.value(QStringLiteral("differences")).toArray();
    for (const TDifference &difference : differences) {
        QJsonObject entry{{QStringLiteral("key"), difference.Key},
                          {QStringLiteral("caption"), DifferenceCaption(difference)},
                          {QStringLiteral("file"), difference.FileValue},
                          {QStringLiteral("station"), difference.StationValue}};
        // The row goes in only when positive, and the item only when non-empty.
        if (difference.Row > 0)
            entry.insert(QStringLiteral("row"), difference.Row);
        if (!difference.Item.isEmpty())
            entry.insert(QStringLiteral("item"), difference.Item);
        list.append(entry);
        // An empty value is printed as the no-value text, while the JSON entry keeps the empty
        // string.
        const QString none = Text(u"CTL_NoValue");
        Say(DifferenceCaption(difference) + QStringLiteral(": ") + Text(u"Field_CompareFile") + u' '
            + (difference.FileValue.isEmpty() ? none : difference.FileValue) + QStringLiteral(", ")
            + Text(u"Field_CompareStation") + u' '
            + (difference.StationValue.isEmpty() ? none : difference.StationValue));
    }
    Document.insert(QStringLiteral("differences"), list);
}

int RunCtl(const QStringList &arguments, TCtlEnvironment &env)
{
    // Checks run in a fixed order: parse error, help, unknown command, per-command --help, foreign
    // option, argument count. Each check returns before any station is opened.
    const TCtlCommandLine line = ParseCommandLine(arguments);
    if (!line.Error.isEmpty())
        return UsageError(env, arguments, line, line.Error);
    if (line.Command.isEmpty() || line.Command == u"help") {
        // value(0) gives an empty string when there is no argument, which names no command. "help
        // info" therefore prints the help of info, while "help" alone falls through to the general
        // usage.
        if (const TCtlCommand *command = CommandNamed(line.Arguments.value(0))) {
            PrintCommandHelp(env.Out, *command);
            return ExitDone;
        }
        // A bare "vql27ctl" is a usage error with exit 1. "help", or --help without a command,
        // prints the usage to standard output and exits 0.
        if (line.Command.isEmpty() && !line.Help)
            return UsageError(env, arguments, line, QStringLiteral("no command"));
        PrintUsage(env.Out);
        return ExitDone;
    }
    const TCtlCommand *command = CommandNamed(line.Command);
    if (!command)
        return UsageError(env, arguments, line, QStringLiteral("unknown command ") + line.Command);
    if (line.Help) {
        PrintCommandHelp(env.Out, *command);
        return ExitDone;
    }
    if (const QString option = ForeignOption(line, *command); !option.isEmpty())
        return UsageError(env, arguments, line, line.Command + QStringLiteral(" takes no ") + option);
    if (line.Arguments.size() < command->MinArguments || line.Arguments.size() > command->MaxArguments)
        return UsageError(env, arguments, line, QStringLiteral("wrong number of arguments for ") + line.Command);

    TCtlRun run{env, line};
    run.Document.insert(QStringLiteral("command"), line.Command);
    int exitCode = ExitDone;
    QString error;
    QString errorKey;
    QJsonObject errorFields;
    try {
        // A command that needs a station without OpenStation counts as one that could not be
        // opened. A signal while waiting gives 128+N instead of ExitNoStation.
        if (command->NeedsStation) {
            TCtlError why;
            run.Link = env.OpenStation ? env.OpenStation(line.Port, line.WaitSeconds, why) : nullptr;
            if (!run.Link) {
                error = why.Message;
                errorKey = why.Key;
                exitCode = run.Signal() != 0 ? run.SignalExit() : ExitNoStation;
            }
        }
        // The command runs only when opening succeeded or was not needed.
        if (exitCode == ExitDone)
            exitCode = command->Run(run);
    } catch (const EOperationCancelled &cancelled) {
        // A signal during a long operation: it stopped after the exchange in flight and says
        // what it had done.
        error = FailureText(cancelled, CtlSafetyCopyWords);
        errorKey = cancelled.Key();
        errorFields = CancelledCounts(cancelled);
        // Without a recorded signal the cancellation still ends as interrupted rather than failed.
        exitCode = run.Signal() != 0 ? run.SignalExit() : ExitInterrupted;
    } catch (const EOperationFailure &failure) {
        error = FailureText(failure, CtlSafetyCopyWords);
        errorKey = failure.Key();
        // The station's reply code goes into the document only when the failure carries one.
        if (failure.Code())
            errorFields.insert(QStringLiteral("code"), int(*failure.Code()));
        InsertHolds(errorFields, failure);
        exitCode = ExitFailed;
    } catch (const ECtlFailure &failure) {
        error = failure.Message;
        // The fallback key follows the failure's exit code: "usage" for ExitUsage, "failed" for
        // anything else.
        errorKey = !failure.Key.isEmpty() ? failure.Key
                   : failure.Exit == ExitUsage ? QStringLiteral("usage")
                                               : QStringLiteral("failed");
        exitCode = failure.Exit;
    } catch (const EFileError &failure) {
        error = failure.UserText();
        errorKey = failure.TextKey().isEmpty() ? QStringLiteral("file") : failure.TextKey();
        exitCode = ExitFailed;
    }
    // Progress ends before any error is printed, so the terminal line is cleared first.
    run.EndProgress();
    // An error goes into the document and to standard error, even with --json.
    if (!error.isEmpty()) {
        run.Document.insert(QStringLiteral("error"), ErrorObject(errorKey, error, errorFields));
        env.Err << "vql27ctl: " << error << '\n';
    }
    // Printed after the error is added, so the document carries both the error and the final exit
    // code.
    if (line.Json)
        PrintDocument(env, run.Document, exitCode);
    env.Out.flush();
    env.Err.flush();
    return exitCode;
}
