/*
 * Turns one text line into calls on the simulator and returns an ok flag, a quit flag and text for
 * the caller to print. RunControlCommand splits the line into words, picks a handler by the first
 * word, and passes the rest on. Each handler checks its arguments before changing anything, so a
 * rejected command leaves the simulator unchanged. Fault settings are read as a whole, changed in
 * a copy and written back, so one command alters one fault and keeps the others. Status combines
 * snapshots of state, counters and faults into four lines.
 */
#include "simcontrol.h"

#include "doorstationsim.h"
#include "simwire.h"

#include <QStringList>

namespace DoorSim {

namespace {

TControlResult Done(const QString &output = QString())
{
    return TControlResult{true, false, output};
}

// Failures keep Quit false and prefix the message with "error: ", so the caller prints errors and
// normal output the same way.
TControlResult Error(const QString &message)
{
    return TControlResult{false, false, QStringLiteral("error: ") + message};
}

// Only the exact lower-case words count; "On" or "1" give nothing.
std::optional<bool> OnOff(const QString &word)
{
    if (word == u"on")
        return true;
    if (word == u"off")
        return false;
    return std::nullopt;
}

std::optional<double> Number(const QString &word)
{
    bool ok = false;
    const double value = word.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Reads base 16 and rejects values that need more than one byte; for example "1FF" parses but is
// refused.
std::optional<quint8> HexByte(const QString &word)
{
    bool ok = false;
    const uint value = word.toUInt(&ok, 16);
    if (!ok || value > 0xFF)
        return std::nullopt;
    return quint8(value);
}

// "none" withdraws the card. A number is refused when it has more than 8 characters or is not
// below NoCard, which keeps it out of the value that marks no card.
TControlResult PresentCard(TDoorStationSim &sim, const QStringList &args)
{
    if (args.size() != 1)
        return Error(QStringLiteral("usage: card <8 digits>|none"));
    if (args[0] == u"none") {
        sim.PresentCard(NoCard);
        return Done();
    }
    bool ok = false;
    const uint card = args[0].toUInt(&ok);
    if (!ok || args[0].size() > 8 || card >= NoCard)
        return Error(QStringLiteral("a card number has up to 8 digits and is below 16777215"));
    sim.PresentCard(card);
    return Done();
}

TControlResult SetFault(TDoorStationSim &sim, const QStringList &args)
{
    if (args.size() == 1 && args[0] == u"none") {
        sim.ClearFaults();
        return Done();
    }
    if (args.size() != 2)
        return Error(QStringLiteral("usage: fault <name> <value>, or fault none"));
    // Working on a copy means an error return below discards every change made to it.
    TSimFaults faults = sim.Faults();
    const QString &name = args[0];
    if (name == u"drop-acks") {
        bool ok = false;
        const int count = args[1].toInt(&ok);
        // Set on every drop-acks command, so giving a count or "off" also ends "always".
        faults.DropAcksAlways = args[1] == u"always";
        // "always" and "off" both zero the counter; only a non-negative number sets it.
        if (args[1] == u"off" || faults.DropAcksAlways)
            faults.DropAcks = 0;
        else if (ok && count >= 0)
            faults.DropAcks = count;
        else
            return Error(QStringLiteral("usage: fault drop-acks <N>|always|off"));
        sim.SetFaults(faults);
        return Done();
    }
    if (name == u"reply-delay") {
        bool ok = false;
        const int ms = args[1].toInt(&ok);
        // The delay is limited to 0 to 60000 ms.
        if (!ok || ms < 0 || ms > 60000)
            return Error(QStringLiteral("usage: fault reply-delay <0..60000 ms>"));
        faults.ReplyDelayMs = ms;
        sim.SetFaults(faults);
        return Done();
    }
    // All remaining faults take on or off. The value is checked before the name, so a bad value
    // reports "expected on or off" even when the name is unknown too.
    const std::optional<bool> on = OnOff(args[1]);
    if (!on)
        return Error(QStringLiteral("expected on or off"));
    if (name == u"wrong-code")
        faults.WrongCode = *on;
    else if (name == u"bad-checksum")
        faults.BadChecksum = *on;
    else if (name == u"silent")
        faults.Silent = *on;
    else if (name == u"fail-writes")
        faults.FailWrites = *on;
    else if (name == u"lift-crossing")
        faults.LiftCrossingInfo = *on;
    else if (name == u"short-replies")
        faults.ShortReplies = *on;
    else if (name == u"overlong-model")
        faults.OverlongModel = *on;
    else if (name == u"noise")
        faults.GarbageBeforeAnswer = *on;
    else
        return Error(QStringLiteral("unknown fault %1").arg(name));
    sim.SetFaults(faults);
    return Done();
}

// QStringList::value gives an empty string for a missing word, so a command without arguments
// fails the number check instead of indexing out of range.
TControlResult SetMonitor(TDoorStationSim &sim, const QStringList &args)
{
    bool ok = false;
    const int address = args.value(0).toInt(&ok);
    if (!ok || address < 1 || address > TDoorStationState::MonitorCount)
        return Error(QStringLiteral("a monitor address is 1 to 32"));
    // Offline takes exactly two words; anything else falls through to the online form.
    if (args.size() == 2 && args[1] == u"offline") {
        sim.SetMonitor(address, false);
        return Done();
    }
    // The voltages are parsed before the word count is checked, which is harmless because missing
    // words parse as failures.
    const auto standby = Number(args.value(2));
    const auto work = Number(args.value(3));
    if (args.size() != 4 || args[1] != u"online" || !standby || !work)
        return Error(QStringLiteral("usage: monitor <1..32> online <standby V> <work V> | offline"));
    sim.SetMonitor(address, true, *standby, *work);
    return Done();
}

// Takes source, destination and code as hex bytes, then optional hex data and an optional
// one-character status.
TControlResult EmitTraceRecord(TDoorStationSim &sim, const QStringList &args)
{
    if (args.size() < 3 || args.size() > 5)
        return Error(QStringLiteral("usage: trace-record <src> <dst> <code> [<data hex>] [<status>]"));
    const auto source = HexByte(args[0]);
    const auto destination = HexByte(args[1]);
    const auto code = HexByte(args[2]);
    const QByteArray data = QByteArray::fromHex(args.value(3).toLatin1());
    // fromHex silently skips characters that are not hex, so the length of the re-encoded data is
    // compared with the input. Example: "zz" decodes to nothing, re-encodes to 0 characters
    // against 2, and is refused. Only lengths are compared, so upper-case hex passes. Missing data
    // gives 0 against 0 and passes.
    if (!source || !destination || !code || data.toHex().size() != args.value(3).size())
        return Error(QStringLiteral("addresses, code and data are hexadecimal bytes"));
    TSimTraceRecord record{'0', *source, *destination, *code, data};
    // A fifth word replaces the Status field set by the initializer above.
    if (args.size() == 5) {
        if (args[4].toLatin1().size() != 1)
            return Error(QStringLiteral("the status is one character"));
        record.Status = quint8(args[4].toLatin1()[0]);
    }
    sim.EmitTraceRecord(record);
    return Done();
}

// Reads state, counters and faults once each and formats those copies, so the lines do not call
// back into the simulator while formatting.
QString Status(const TDoorStationSim &sim)
{
    const TDoorStationState state = sim.State();
    const TSimCounters counters = sim.Counters();
    const TSimFaults faults = sim.Faults();
    QStringList lines;
    // The parameter version is a character byte and is shown as that character, not as its code.
    lines << QStringLiteral("%1 on %2, parameter version %3, %4")
                 .arg(QString::fromLatin1(state.Model), sim.SlavePath(), QChar(state.ParamVer),
                      sim.IsPlugged() ? QStringLiteral("plugged") : QStringLiteral("unplugged"));
    lines << QStringLiteral("cards %1, name-list entries %2, tracing %3")
                 .arg(state.Access.Cards.Count())
                 .arg(state.Lists.NameList.size())
                 .arg(state.Tracing ? u"on" : u"off");
    lines << QStringLiteral("polls %1, link answers %2, frames %3, acks sent %4, replies %5 (+%6 repeats), "
                            "PC acks %7, trace records %8, bad frames %9, malformed payloads %10")
                 .arg(counters.LinkPolls).arg(counters.LinkAnswers).arg(sim.ReceivedFrames().size())
                 .arg(counters.AcksSent).arg(counters.RepliesSent).arg(counters.ReplyRepeats)
                 .arg(counters.PcAcks).arg(counters.TraceRecordsSent).arg(counters.BadFrames)
                 .arg(counters.MalformedPayloads);
    lines << QStringLiteral("faults: drop-acks %1, wrong-code %2, bad-checksum %3, silent %4, "
                            "fail-writes %5, lift-crossing %6, short-replies %7, overlong-model %8, "
                            "noise %9, reply-delay %10 ms; wire speed %11, echo %12")
                 .arg(faults.DropAcksAlways ? QStringLiteral("always") : QString::number(faults.DropAcks))
                 .arg(faults.WrongCode).arg(faults.BadChecksum).arg(faults.Silent)
                 .arg(faults.FailWrites).arg(faults.LiftCrossingInfo).arg(faults.ShortReplies)
                 .arg(faults.OverlongModel).arg(faults.GarbageBeforeAnswer).arg(faults.ReplyDelayMs)
                 .arg(sim.WireSpeed()).arg(sim.Echo());
    return lines.join(u'\n');
}

}

// Text for "help"; a command added to RunControlCommand needs a line here, or users will not find
// it.
QString ControlHelp()
{
    return QStringLiteral(
        "Commands (one a line):\n"
        "  help                                   this list\n"
        "  status                                 state, counters and faults\n"
        "  card <8 digits> | card none            hold a card to the reader (C8 returns it until C9)\n"
        "  unplug | replug                        hang up the pty | a new pty behind the link\n"
        "  fault drop-acks <N>|always|off         leave the next N (or every) command frames unanswered\n"
        "  fault wrong-code on|off                replies carry the request's code + 1\n"
        "  fault bad-checksum on|off              replies carry a wrong checksum\n"
        "  fault silent on|off                    no link answers, no frames\n"
        "  fault fail-writes on|off               success-code replies say \"0\", nothing changes\n"
        "  fault lift-crossing on|off             device-information reply whose checksum over the\n"
        "                                         escaped bytes is 0x30 (below the lift unescaped)\n"
        "  fault short-replies on|off             replies carry the parameter-version byte only\n"
        "  fault overlong-model on|off            the model reply's text runs on to 255 bytes\n"
        "  fault noise on|off                     line noise before every acknowledgement and reply\n"
        "  fault reply-delay <ms>                 replies come that long after the acknowledgement\n"
        "  fault none                             all faults off\n"
        "  flood <frames>                         send that many unasked frames at once\n"
        "  garbage <bytes>                        send a run of garbage at once (no frame in it)\n"
        "  wire-speed on|off                      pace the bytes at 9615 baud\n"
        "  echo on|off                            echo the PC's bytes back, as some adapters do\n"
        "  trace-rate <records per second>        trace records sent while tracing (0: none)\n"
        "  trace-record <src> <dst> <code> [<data hex>] [<status>]\n"
        "                                         send one trace record now (hex bytes)\n"
        "  monitor <1..32> online <standby V> <work V> | monitor <1..32> offline\n"
        "  voltages <standby V> <work V>          the door station's own supply voltages\n"
        "  param-ver 0|1                          parameter version the station reports\n"
        "  model <text>                           model the station reports\n"
        "  access on|off                          the access-control module\n"
        "  quit                                   stop the simulator");
}

TControlResult RunControlCommand(TDoorStationSim &sim, const QString &line)
{
    // simplified() collapses runs of whitespace, so "fault  drop-acks   3" splits into the same
    // three words. Command words are compared case-sensitively.
    QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return Done();
    const QString command = words.takeFirst();
    if (command == u"help")
        return Done(ControlHelp());
    if (command == u"status")
        return Done(Status(sim));
    if (command == u"quit")
        return TControlResult{true, true, QString()};
    if (command == u"card")
        return PresentCard(sim, words);
    if (command == u"unplug")
        return sim.Unplug() ? Done() : Error(QStringLiteral("not plugged"));
    if (command == u"replug")
        return sim.Replug() ? Done(sim.SlavePath()) : Error(sim.ErrorString());
    if (command == u"fault")
        return SetFault(sim, words);
    if (command == u"monitor")
        return SetMonitor(sim, words);
    if (command == u"trace-record")
        return EmitTraceRecord(sim, words);
    // For the commands checked with a condition from here on, a failed argument check falls
    // through to the generic error at the end instead of a usage message.
    if (command == u"wire-speed" && words.size() == 1 && OnOff(words[0])) {
        sim.SetWireSpeed(*OnOff(words[0]));
        return Done();
    }
    if (command == u"flood" || command == u"garbage") {
        bool ok = false;
        const int count = words.value(0).toInt(&ok);
        // Counts are limited to 1 to 100000.
        if (words.size() != 1 || !ok || count < 1 || count > 100000)
            return Error(QStringLiteral("usage: %1 <1..100000>").arg(command));
        sim.SendRaw(command == u"flood" ? FloodFrames(count) : GarbageBytes(count));
        return Done();
    }
    if (command == u"echo" && words.size() == 1 && OnOff(words[0])) {
        sim.SetEcho(*OnOff(words[0]));
        return Done();
    }
    if (command == u"access" && words.size() == 1 && OnOff(words[0])) {
        const bool on = *OnOff(words[0]);
        sim.EditState([on](TDoorStationState &state) { state.Access.HasModule = on; });
        return Done();
    }
    // Any rate of zero or more is accepted; the help text gives 0 as no trace records.
    if (command == u"trace-rate" && words.size() == 1 && Number(words[0]) && *Number(words[0]) >= 0) {
        sim.SetTraceRate(*Number(words[0]));
        return Done();
    }
    if (command == u"voltages" && words.size() == 2 && Number(words[0]) && Number(words[1])) {
        const double standby = *Number(words[0]);
        const double work = *Number(words[1]);
        sim.EditState([=](TDoorStationState &state) { state.SetSupplyVoltages(standby, work); });
        return Done();
    }
    // Only "0" or "1" is accepted, and it is passed on as that single character.
    if (command == u"param-ver" && words.size() == 1 && (words[0] == u"0" || words[0] == u"1")) {
        sim.SetParamVer(words[0].toLatin1()[0]);
        return Done();
    }
    // Splitting on spaces makes a model name a single word, so a name with spaces fails the word
    // count. It may have at most 10 Latin-1 bytes.
    if (command == u"model" && words.size() == 1 && words[0].toLatin1().size() <= 10) {
        sim.SetModel(words[0].toLatin1());
        return Done();
    }
    // The error repeats the line as simplified, with its whitespace collapsed.
    return Error(QStringLiteral("unknown or malformed command \"%1\"; try help").arg(line.simplified()));
}

}
