/*
 * Turns the tool's arguments into a TCtlCommandLine. Options may appear anywhere; the first word
 * that is not an option becomes the command and later ones become its arguments. ParseMonitorRange
 * reads a monitor range for the commands that take one. Parsing stops at the first error, so
 * fields set before it stay set and Error says why.
 */
#include "ctlcommandline.h"

#include "workbench/operations/busscan.h"

#include <QRegularExpression>

namespace {

// Value options take their value as "--opt=value" or as the next argument, while flag options take
// none; an option in neither list is unknown.
const QStringList ValueOptions = {QStringLiteral("--port"), QStringLiteral("--wait"), QStringLiteral("--only"),
                                  QStringLiteral("--cards"), QStringLiteral("--csv"), QStringLiteral("--seconds"),
                                  QStringLiteral("--project")};
const QStringList FlagOptions = {QStringLiteral("--json"),  QStringLiteral("--yes"),   QStringLiteral("--help"),
                                 QStringLiteral("-h"),      QStringLiteral("--force"), QStringLiteral("--check"),
                                 QStringLiteral("--set-clock"), QStringLiteral("--no-safety-copy")};

// A count of seconds: digits only, 1 to a day.
std::optional<int> Seconds(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt accepts a leading '+', so "+5" would pass as 5 without the startsWith check; "0" and
    // "86401" fail the range, and "-5" fails because it is below 1.
    if (!ok || value < 1 || value > 86400 || text.startsWith(u'+'))
        return std::nullopt;
    return value;
}

} // namespace

TCtlCommandLine ParseCommandLine(const QStringList &arguments)
{
    TCtlCommandLine line;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        QString value;
        bool hasValue = false;
        // Only long options are split, at the first '=': "--csv=a=b.csv" gives the name "--csv"
        // and the value "a=b.csv".
        if (argument.startsWith(QStringLiteral("--")) && argument.contains(u'=')) {
            value = argument.section(u'=', 1);
            argument = argument.section(u'=', 0, 0);
            hasValue = true;
        }
        // A flag given a value, such as "--json=1", is not taken here; it is also not a value
        // option, so it ends below as "unknown option --json".
        if (FlagOptions.contains(argument) && !hasValue) {
            // "-h" is stored in Given as "--help", so code that checks Given sees a single
            // spelling.
            line.Given.insert(argument == u"-h" ? QStringLiteral("--help") : argument);
            line.Json |= argument == u"--json";
            line.Yes |= argument == u"--yes";
            line.Force |= argument == u"--force";
            line.Check |= argument == u"--check";
            line.SetClock |= argument == u"--set-clock";
            line.NoSafetyCopy |= argument == u"--no-safety-copy";
            line.Help |= argument == u"--help" || argument == u"-h";
            continue;
        }
        if (ValueOptions.contains(argument)) {
            if (!hasValue) {
                // A value option that is the last argument has nothing to take.
                if (i + 1 >= arguments.size()) {
                    line.Error = argument + QStringLiteral(" needs a value");
                    return line;
                }
                // The next argument is taken as it is, even when it looks like an option: "--csv
                // --json" sets Csv to "--json".
                value = arguments.at(++i);
            }
            line.Given.insert(argument);
            if (argument == u"--port") {
                line.Port = value;
            } else if (argument == u"--only") {
                line.Only = value;
            } else if (argument == u"--cards") {
                line.Cards = value;
            } else if (argument == u"--csv") {
                line.Csv = value;
            } else if (argument == u"--project") {
                line.Project = value;
            } else {
                // Only --wait and --seconds reach this branch, so the ternary below picks between
                // their two fields.
                const std::optional<int> seconds = Seconds(value);
                if (!seconds) {
                    line.Error = argument + QStringLiteral(" needs a number of seconds, not ") + value;
                    return line;
                }
                (argument == u"--wait" ? line.WaitSeconds : line.Seconds) = *seconds;
            }
            continue;
        }
        // A lone "-" is not treated as an option and passes through as the command or an argument.
        if (argument.startsWith(u'-') && argument.size() > 1) {
            line.Error = QStringLiteral("unknown option ") + argument;
            return line;
        }
        // The first positional word is the command; every later one is appended to Arguments in
        // order.
        if (line.Command.isEmpty())
            line.Command = argument;
        else
            line.Arguments.append(argument);
    }
    return line;
}

std::optional<TMonitorRange> ParseMonitorRange(const QString &text)
{
    // The pattern takes one or two digits, optionally followed by a dash and one or two more:
    // "3-12" gives 3 and 12, and "7" gives 7 and 7.
    static const QRegularExpression range(QStringLiteral("^([0-9]{1,2})(?:-([0-9]{1,2}))?$"));
    const QRegularExpressionMatch match = range.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int first = match.captured(1).toInt();
    const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
    // The bounds come from FirstMonitorAddress and LastMonitorAddress; a reversed range such as
    // "12-3" is refused because last < first.
    if (first < FirstMonitorAddress || last > LastMonitorAddress || last < first)
        return std::nullopt;
    return TMonitorRange{first, last};
}
