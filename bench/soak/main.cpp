// Runs the tool's device operations for a long time through the real bus thread
// (TBusDeviceLink) against the simulated door station at wire speed on a pseudo-terminal,
// in cycles of Upload (ReadAll), room-table download (32 names), backup of 1000 cards and
// their restore. Before each operation a seeded draw picks no fault (60 %) or one fault of
// the station for that operation only: lost acknowledgements, wrong reply codes, bad
// checksums, refused writes, a silent spell, or the adapter unplugged and plugged in again
// midway. Every failure must be the operation's own (EOperationFailure, or its documented
// failure return); every operation that reports success must have done its work. Anything
// else, an operation running past its wall-time bound, or a station the bus does not find
// again, is a soak failure: printed, and the exit code is 1.
//
// It prints the operations, the failures by message and the process's resident memory at
// the start (after the first, fault-free cycle), every few minutes and at the end, with a
// verdict on the growth. The simulator runs in this process (its own threads), so the
// figure holds its memory too; its state (cards, names) stays the same size throughout and
// its record of received frames is emptied after every cycle.
//
//     bench_soak [--minutes N] [--seed S] [--fault-free PERCENT] [--fault NAME] [--drain-log] [--trace]
//
// --fault-free sets the share of operations without a fault (default 60); --fault draws
// only that fault (DropAcks, WrongCode, BadChecksum, FailWrites, Silent, Unplug).
// --drain-log takes the bus log's pending lines after every cycle, as an open log viewer
// would; without it they pile up as in the tool when nobody looks (up to its cap).
// --trace prints every operation with its fault, outcome and time, and after a soak failure
// the end of the operation's bus log (the log is then taken at every operation).

#include "benchstation.h"
#include "processmemory.h"
#include "bus/buslog.h"
#include "core/ansicodepage.h"
#include "protocol/encodings.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/namelistrecord.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/readall.h"
#include "workbench/operations/roomtabledownload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <typeinfo>

namespace {
constexpr int DefaultMinutes = 10;
constexpr int NameCount = 32;
constexpr int CardCount = 1000;
constexpr qint64 ReportEveryMs = 5 * 60 * 1000;
constexpr qint64 OperationLimitMs = 3 * 60 * 1000;
constexpr qint64 RelinkLimitMs = 30 * 1000;
constexpr double GrowthGoalMb = 5; // over an hour
constexpr int DefaultFaultFreePercent = 60;
constexpr qsizetype TracedLogLines = 80;
const QString SoakFailureOutcome = QStringLiteral("SOAK FAILURE");

enum TKind { Upload, RoomTable, Backup, Restore, KindCount };
constexpr std::array<const char *, KindCount> KindNames = {"Upload", "room-table download", "backup", "restore"};

enum class TFault { None, DropAcks, WrongCode, BadChecksum, FailWrites, Silent, Unplug };
constexpr std::array FaultNames = {"none", "DropAcks", "WrongCode", "BadChecksum", "FailWrites", "Silent", "Unplug"};

struct TPlannedFault
{
    TFault Fault = TFault::None;
    int Drops = 0;    // DropAcks
    int DelayMs = 0;  // Unplug: until unplugged
    int LengthMs = 0; // Silent: how long; Unplug: until plugged in again

    QString Describe() const
    {
        switch (Fault) {
        case TFault::None: return QStringLiteral("none");
        case TFault::DropAcks: return QStringLiteral("DropAcks %1").arg(Drops);
        case TFault::WrongCode: return QStringLiteral("WrongCode");
        case TFault::BadChecksum: return QStringLiteral("BadChecksum");
        case TFault::FailWrites: return QStringLiteral("FailWrites");
        case TFault::Silent: return QStringLiteral("Silent %1 ms").arg(LengthMs);
        case TFault::Unplug: return QStringLiteral("Unplug after %1 ms for %2 ms").arg(DelayMs).arg(LengthMs);
        }
        return {};
    }
};

// only: the one fault to draw, or None for any.
TPlannedFault DrawFault(std::mt19937_64 &random, int faultFreePercent, TFault only)
{
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    TPlannedFault planned;
    if (between(1, 100) <= faultFreePercent)
        return planned;
    planned.Fault = TFault(between(int(TFault::DropAcks), int(TFault::Unplug)));
    if (only != TFault::None)
        planned.Fault = only;
    planned.Drops = between(1, 4);
    planned.DelayMs = between(100, 3000);
    planned.LengthMs = between(200, 3000);
    return planned;
}

// A failure the operation reports through its return value, not by throwing.
struct EDocumentedFailure
{
    QString Text;
};

// An operation that said it succeeded but did not do its work.
struct EWrongResult
{
    QString Text;
};

double ResidentMb()
{
    const long kb = ProcessStatusKb("VmRSS");
    return kb < 0 ? -1 : kb / 1024.0;
}

// The bus log lines waiting for a viewer and their characters.
std::pair<qsizetype, qsizetype> PendingLogLines(const TBusDeviceLink &link)
{
    const QStringList lines = link.Channel()->Log().Pending();
    qsizetype chars = 0;
    for (const QString &line : lines)
        chars += line.size();
    return {lines.size(), chars};
}

// Ends the process when an operation runs past its wall-time bound: a hang cannot be
// recovered from inside, and waiting on would hide it.
class TWatchdog
{
public:
    TWatchdog() : FThread([this] { Watch(); }) {}
    ~TWatchdog()
    {
        {
            std::lock_guard guard(FLock);
            FStop = true;
        }
        FWake.notify_all();
        FThread.join();
    }
    void Arm(const QString &what)
    {
        std::lock_guard guard(FLock);
        FWhat = what;
        FTimer.start();
    }
    void Disarm()
    {
        std::lock_guard guard(FLock);
        FTimer.invalidate();
    }

private:
    void Watch()
    {
        std::unique_lock guard(FLock);
        while (!FStop) {
            FWake.wait_for(guard, std::chrono::seconds(1));
            if (FTimer.isValid() && FTimer.elapsed() > OperationLimitMs) {
                std::printf("SOAK FAILURE: %s still running after %lld s: hung\n", qPrintable(FWhat),
                            static_cast<long long>(FTimer.elapsed() / 1000));
                std::fflush(stdout);
                std::_Exit(1);
            }
        }
    }

    std::mutex FLock;
    std::condition_variable FWake;
    bool FStop = false;
    QString FWhat;
    QElapsedTimer FTimer;
    std::thread FThread; // last: starts once the rest is there
};

// Puts a planned fault on the station for one operation: set at construction, the timed
// parts (the end of a silent spell, unplugging and plugging in again) in a thread of their
// own; at destruction that thread is joined and every fault cleared.
class TFaultScope
{
public:
    TFaultScope(TDoorStationSim &sim, const TPlannedFault &planned) : FSim(sim)
    {
        TSimFaults faults;
        switch (planned.Fault) {
        case TFault::None: return;
        case TFault::DropAcks: faults.DropAcks = planned.Drops; break;
        case TFault::WrongCode: faults.WrongCode = true; break;
        case TFault::BadChecksum: faults.BadChecksum = true; break;
        case TFault::FailWrites: faults.FailWrites = true; break;
        case TFault::Silent:
            faults.Silent = true;
            FEvents = std::thread([this, planned] {
                QThread::msleep(ulong(planned.LengthMs));
                FSim.ClearFaults();
            });
            break;
        case TFault::Unplug:
            FEvents = std::thread([this, planned] {
                QThread::msleep(ulong(planned.DelayMs));
                const bool unplugged = FSim.Unplug();
                QThread::msleep(ulong(planned.LengthMs));
                FReplugged = unplugged && FSim.Replug();
            });
            return;
        }
        FSim.SetFaults(faults);
    }
    ~TFaultScope()
    {
        Finish();
        FSim.ClearFaults();
    }
    // Waits for the timed parts; false when unplugging or plugging in again failed.
    bool Finish()
    {
        if (FEvents.joinable())
            FEvents.join();
        return FReplugged;
    }

private:
    TDoorStationSim &FSim;
    std::thread FEvents;
    bool FReplugged = true;
};

// Two tables downloaded in turn, so that a download that did not happen shows.
TNameList RoomTableNames(const QString &owner)
{
    TNameList names;
    for (int i = 1; i <= NameCount; ++i) {
        TNameListItem entry;
        entry.RoomAddr = i;
        entry.UserCode = QString::number(100 + i);
        entry.OwnerName = owner.arg(i);
        entry.RouterID = i % 9;
        entry.GatewayID = i * 7;
        names.push_back(entry);
    }
    return names;
}

// The texts without the padding the wide layout keeps.
TNameList Trimmed(TNameList names)
{
    for (TNameListItem &entry : names) {
        entry.OwnerName = entry.OwnerName.trimmed();
        entry.UserCode = entry.UserCode.trimmed();
    }
    return names;
}

bool WaitLinked(const TDeviceLink &link, qint64 limitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!link.DeviceLinked() && timer.elapsed() < limitMs)
        QThread::msleep(20);
    return link.DeviceLinked();
}

struct TKindFigures
{
    int Runs = 0;
    int Faulted = 0;
    int Failed = 0;
    double TotalMs = 0;
};

class TSoak
{
public:
    TSoak(TBenchStation &station, quint64 seed, int faultFreePercent, TFault only, bool drainLog, bool trace)
        : FStation(station), FRandom(seed), FFaultFreePercent(faultFreePercent), FOnly(only), FDrainLog(drainLog),
          FTrace(trace),
          FRoomTables{RoomTableNames(QStringLiteral("Resident %1")), RoomTableNames(QStringLiteral("Tenant %1"))}
    {
    }

    // One cycle of the four operations, fault-free or with drawn faults; false once the
    // soak cannot go on (the station was not found again) or the time is up.
    bool Cycle(bool withFaults, const QElapsedTimer &clock, qint64 endMs)
    {
        for (int kind = 0; kind < KindCount; ++kind) {
            if (withFaults && clock.elapsed() >= endMs)
                return false;
            if (!RunOne(TKind(kind), withFaults ? DrawFault(FRandom, FFaultFreePercent, FOnly) : TPlannedFault()))
                return false;
        }
        // The simulator's record of received frames is test bookkeeping, not the tool's.
        FStation.Sim.ClearObservations();
        if (FDrainLog)
            FStation.Link.TakeLogLines();
        ++FCycles;
        return true;
    }

    void PrintReport(const char *title, double startMb, qint64 elapsedMs) const
    {
        const double nowMb = ResidentMb();
        const DoorSim::TDoorStationState state = FStation.Sim.State();
        const auto [logLines, logChars] = PendingLogLines(FStation.Link);
        std::printf("--- %s, %.1f min, %d cycles ---\n", title, double(elapsedMs) / 60000.0, FCycles);
        for (int kind = 0; kind < KindCount; ++kind) {
            const TKindFigures &figures = FFigures[kind];
            std::printf("  %-20s %6d done (%d with a fault, %d failed), mean %.0f ms\n", KindNames[kind], figures.Runs,
                        figures.Faulted, figures.Failed, figures.Runs ? figures.TotalMs / figures.Runs : 0.0);
        }
        std::printf("  faults drawn:");
        for (const auto &[fault, count] : FFaultsDrawn)
            std::printf(" %s %d;", FaultNames[int(fault)], count);
        std::printf("\n");
        std::printf("  failures by message:%s\n", FFailures.empty() ? " none" : "");
        for (const auto &[text, where] : FFailures) {
            int count = 0;
            QStringList parts;
            for (const auto &[operation, times] : where) {
                count += times;
                parts << QStringLiteral("%1 %2").arg(operation).arg(times);
            }
            std::printf("  %6d  %s   [%s]\n", count, qPrintable(text), qPrintable(parts.join(QStringLiteral(", "))));
        }
        std::printf("  soak failures: %lld\n", static_cast<long long>(FSoakFailures.size()));
        for (const QString &failure : FSoakFailures)
            std::printf("          %s\n", qPrintable(failure));
        std::printf("  resident memory (VmRSS, this process: tool and simulator): start %.1f MB, now %.1f MB, growth %+.1f MB\n",
                    startMb, nowMb, nowMb - startMb);
        std::printf("  simulator state: %d cards, %zu names; bus log pending: %lld lines, %lld characters\n",
                    state.Access.Cards.Count(), state.Lists.NameList.size(), static_cast<long long>(logLines),
                    static_cast<long long>(logChars));
        std::fflush(stdout);
    }

    qsizetype SoakFailures() const { return FSoakFailures.size(); }

private:
    bool RunOne(TKind kind, const TPlannedFault &planned)
    {
        const QString what = QStringLiteral("%1 (fault: %2)").arg(QLatin1String(KindNames[kind]), planned.Describe());
        if (!WaitLinked(FStation.Link, RelinkLimitMs)) {
            SoakFailure(QStringLiteral("no door station linked within %1 s before %2").arg(RelinkLimitMs / 1000).arg(what));
            return false;
        }
        TKindFigures &figures = FFigures[kind];
        ++figures.Runs;
        figures.Faulted += planned.Fault != TFault::None;
        ++FFaultsDrawn[planned.Fault];
        QElapsedTimer timer;
        timer.start();
        bool replugged = true;
        {
            TFaultScope scope(FStation.Sim, planned);
            if (FTrace)
                FStation.Link.TakeLogLines();
            FWatchdog.Arm(what);
            QString outcome = QStringLiteral("done");
            try {
                Run(kind);
            } catch (const EOperationFailure &failure) {
                outcome = Failure(kind, planned, what, FailureText(failure));
            } catch (const EDocumentedFailure &failure) {
                outcome = Failure(kind, planned, what, failure.Text);
            } catch (const EWrongResult &wrong) {
                outcome = SoakFailure(QStringLiteral("%1 reported success but %2").arg(what, wrong.Text));
            } catch (const std::exception &other) {
                outcome = SoakFailure(QStringLiteral("%1 threw %2: %3").arg(what, QLatin1String(typeid(other).name()),
                                                                            QString::fromLocal8Bit(other.what())));
            } catch (...) {
                outcome = SoakFailure(QStringLiteral("%1 threw something unknown").arg(what));
            }
            FWatchdog.Disarm();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            figures.TotalMs += ms;
            if (FTrace)
                Trace(what, outcome, ms);
            replugged = scope.Finish();
        }
        if (!replugged) {
            SoakFailure(QStringLiteral("the simulator could not be unplugged and plugged in again (%1)").arg(what));
            return false;
        }
        return true;
    }

    void Run(TKind kind)
    {
        TBusDeviceLink &link = FStation.Link;
        switch (kind) {
        case Upload: {
            TUploadResult result;
            if (!ReadAll(link, FDevice, FProgress, result))
                throw EDocumentedFailure{QStringLiteral("Upload: no door station linked (ReadAll returned false)")};
            if (Trimmed(FDevice.NameList) != StationNames())
                throw EWrongResult{QStringLiteral("the %1 names read differ from the station's").arg(FDevice.NameList.size())};
            break;
        }
        case RoomTable: {
            const TNameList &table = FRoomTables[size_t(FDownloads++ % 2)];
            DownloadNameList(link, table, false, FProgress, TSafetyCopy::Skip);
            if (StationNames() != table)
                throw EWrongResult{QStringLiteral("the station's names differ from the %1 written").arg(table.size())};
            break;
        }
        case Backup: {
            std::optional<TDeviceCards> read = ReadDeviceCards(link, FProgress);
            if (!read)
                throw EDocumentedFailure{QStringLiteral("backup: no access control reported")};
            const int held = FStation.Sim.State().Access.Cards.Count();
            if (read->Cards.size() != size_t(held))
                throw EWrongResult{QStringLiteral("read %1 cards of %2").arg(read->Cards.size()).arg(held)};
            if (FReference.empty())
                FReference = std::move(read->Cards);
            else if (held == CardCount && read->Cards != FReference)
                throw EWrongResult{QStringLiteral("the %1 cards read differ from those restored").arg(held)};
            break;
        }
        case Restore: {
            RestoreDeviceCards(link, FReference, FProgress, TSafetyCopy::Skip);
            const int held = FStation.Sim.State().Access.Cards.Count();
            if (held != int(FReference.size()))
                throw EWrongResult{QStringLiteral("the station holds %1 cards of %2").arg(held).arg(FReference.size())};
            break;
        }
        case KindCount: break;
        }
    }

    // The station's name list as the tool decodes it, in the station's own layout (the
    // link may not know it at this moment).
    TNameList StationNames() const
    {
        const DoorSim::TDoorStationState state = FStation.Sim.State();
        TNameList names;
        for (const auto &[number, record] : state.Lists.NameList) {
            try {
                names.push_back(NameListRecord::Decode(record, state.ParamVer));
            } catch (const EConvertError &error) {
                throw EWrongResult{QStringLiteral("the station's entry %1 (%2 bytes) does not decode: %3")
                                       .arg(number).arg(record.size()).arg(QString::fromLocal8Bit(error.what()))};
            }
        }
        return Trimmed(names);
    }

    // The operation's line; after a soak failure, the end of its bus log too.
    void Trace(const QString &what, const QString &outcome, double ms)
    {
        std::printf("  cycle %d: %s: %s (%.0f ms)\n", FCycles, qPrintable(what), qPrintable(outcome), ms);
        const QStringList lines = FStation.Link.TakeLogLines();
        if (outcome == SoakFailureOutcome)
            for (qsizetype i = qMax<qsizetype>(0, lines.size() - TracedLogLines); i < lines.size(); ++i)
                std::printf("    %s\n", qPrintable(lines[i]));
        std::fflush(stdout);
    }

    // Each returns what the trace shows.
    QString Failure(TKind kind, const TPlannedFault &planned, const QString &what, const QString &text)
    {
        ++FFigures[kind].Failed;
        if (planned.Fault == TFault::None)
            return SoakFailure(QStringLiteral("%1 failed without a fault: %2").arg(what, text));
        ++FFailures[text][QStringLiteral("%1/%2").arg(QLatin1String(KindNames[kind]), QLatin1String(FaultNames[int(planned.Fault)]))];
        return QStringLiteral("failed: ") + text;
    }

    QString SoakFailure(const QString &text)
    {
        std::printf("SOAK FAILURE: %s\n", qPrintable(text));
        std::fflush(stdout);
        FSoakFailures.push_back(text);
        return SoakFailureOutcome;
    }

    TBenchStation &FStation;
    std::mt19937_64 FRandom;
    int FFaultFreePercent;
    TFault FOnly;
    bool FDrainLog;
    bool FTrace;
    const std::array<TNameList, 2> FRoomTables;
    int FDownloads = 0;
    TDevice_VQL27X FDevice; // one record over the whole run, as the workbench keeps it
    TCardList FReference;   // the first backup, restored every cycle
    TNoProgress FProgress;
    TWatchdog FWatchdog;
    std::array<TKindFigures, KindCount> FFigures;
    std::map<TFault, int> FFaultsDrawn;
    std::map<QString, std::map<QString, int>> FFailures; // message -> operation/fault -> count
    QStringList FSoakFailures;
    int FCycles = 0;
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SetAnsiCodePage("windows-1252");
    const QStringList args = app.arguments();
    int minutes = DefaultMinutes;
    quint64 seed = std::random_device()();
    bool drainLog = false;
    bool trace = false;
    int faultFreePercent = DefaultFaultFreePercent;
    TFault only = TFault::None;
    for (int i = 1; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == QLatin1String("--minutes") && i + 1 < args.size())
            minutes = args[++i].toInt(&ok);
        else if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
            seed = args[++i].toULongLong(&ok);
        else if (args[i] == QLatin1String("--fault-free") && i + 1 < args.size())
            faultFreePercent = args[++i].toInt(&ok);
        else if (args[i] == QLatin1String("--fault") && i + 1 < args.size()) {
            const QString name = args[++i];
            const auto named = std::find_if(FaultNames.begin() + 1, FaultNames.end(),
                                            [&](const char *fault) { return name == QLatin1String(fault); });
            ok = named != FaultNames.end();
            only = TFault(named - FaultNames.begin());
        } else if (args[i] == QLatin1String("--drain-log"))
            drainLog = true;
        else if (args[i] == QLatin1String("--trace"))
            trace = true;
        else
            ok = false;
        if (!ok || minutes <= 0 || faultFreePercent < 0 || faultFreePercent > 100) {
            std::fprintf(stderr, "usage: bench_soak [--minutes N] [--seed S] [--fault-free PERCENT] [--fault NAME] [--drain-log] [--trace]\n");
            return 2;
        }
    }

    TBenchStation station;
    const bool started = station.Start([](DoorSim::TDoorStationState &state) {
        state.Lists.Tones = {"Ding Dong", "Westminster", "Bird", "Melody", "Chime"};
        state.Lists.Languages = {"English", "Deutsch", "Francais", "Espanol"};
        DoorSim::AddSampleNames(state, NameCount);
        DoorSim::AddSampleCards(state, CardCount);
    });
    if (!started)
        return 1;

    std::printf("Soak: %d min at 9615 baud 8N1, seed %llu, %d %% of the operations fault-free; bus log %s\n", minutes,
                static_cast<unsigned long long>(seed), faultFreePercent,
                drainLog ? "taken after every cycle" : "left pending as when nobody views it");
    std::printf("The simulator runs in this process (its own threads): the memory figures hold both.\n");
    std::fflush(stdout);

    TSoak soak(station, seed, faultFreePercent, only, drainLog, trace);
    QElapsedTimer clock;
    clock.start();
    if (!soak.Cycle(false, clock, 0)) {
        soak.PrintReport("warm-up failed", ResidentMb(), clock.elapsed());
        return 1;
    }
    const double startMb = ResidentMb();
    soak.PrintReport("start (after the fault-free first cycle)", startMb, clock.elapsed());
    const qint64 endMs = qint64(minutes) * 60 * 1000;
    qint64 nextReportMs = ReportEveryMs;
    while (soak.Cycle(true, clock, endMs)) {
        if (clock.elapsed() >= nextReportMs) {
            soak.PrintReport("progress", startMb, clock.elapsed());
            nextReportMs += ReportEveryMs;
        }
    }
    const qint64 elapsedMs = clock.elapsed();
    soak.PrintReport("end", startMb, elapsedMs);

    const double growthMb = ResidentMb() - startMb;
    const double hours = double(elapsedMs) / 3600000.0;
    std::printf("VERDICT: resident memory grew %+.1f MB in %.1f min (%+.1f MB an hour at this pace); goal at most %.0f MB "
                "over an hour: %s%s; soak failures: %lld\n",
                growthMb, double(elapsedMs) / 60000.0, hours > 0 ? growthMb / hours : 0.0, GrowthGoalMb,
                growthMb <= GrowthGoalMb ? "met" : "NOT met", hours < 1 ? " so far (a run shorter than an hour)" : "",
                static_cast<long long>(soak.SoakFailures()));
    return soak.SoakFailures() ? 1 : 0;
}
