// What each command takes and what its --help says, with an example.

#include "ctlcommands.h"

// Builds the command table once, as a function-local static on the first call, and returns a
// reference that stays valid for the rest of the program. Each entry gives the name, the synopsis
// that follows the shared options, the --help text, the options only that command reads, the least
// and most positional arguments, whether a linked station is needed, and the function that runs
// the command. In this table "ports" is the only command with NeedsStation false.
const std::vector<TCtlCommand> &CtlCommands()
{
    // On argument counts, "online-check" and "diagnose" take zero or one argument (the RANGE).
    // "trace" takes none, because its N arrives through --seconds, and "info" and "ports" take
    // none. Every other command takes exactly one file. The exit codes named in the texts (1, 3,
    // 4, 128 + the signal, 141) are the TCtlExit values. Shared options such as --port, --wait and
    // --json never appear in an entry's Options list.
    static const std::vector<TCtlCommand> commands = {
        {"info", "",
         "Shows the door station's model, versions, voltages, access support, card count and\n"
         "whether its master cards are set.\n\n"
         "Example: vql27ctl --port COM3 --json info",
         {}, 0, 0, true, RunInfo},
        {"read", "FILE.ddx",
         "Reads everything an Upload reads into a project file (the window opens it as it is).\n\n"
         "Example: vql27ctl --port /dev/ttyUSB0 read block-a.ddx",
         {}, 1, 1, true, RunRead},
        {"write", "FILE.ddx [--only params,advanced,tags,roomtable] [--force] [--no-safety-copy]",
         "Downloads the pages of a project file, with the window's checks: nothing is sent\n"
         "when the file holds a value the station cannot take. A station whose installer tags\n"
         "(project and block name) are set and differ from the file's is refused (exit 3)\n"
         "unless --force. Before the room table is cleared it is saved as a safety copy (a\n"
         "room-table CSV in the safety folder), unless --no-safety-copy.\n\n"
         "Example: vql27ctl --port 3 write block-a.ddx --only params,advanced",
         {QStringLiteral("--only"), QStringLiteral("--force"), QStringLiteral("--no-safety-copy")}, 1, 1, true,
         RunWrite},
        {"backup", "FILE.acd",
         "Saves every card of the door station and its master cards to a card file.\n\n"
         "Example: vql27ctl --port tcp://10.0.0.7:4001 backup cards-$(date +%F).acd",
         {}, 1, 1, true, RunBackup},
        {"restore", "FILE.acd [--yes] [--project FILE.ddx [--force]] [--no-safety-copy]",
         "Replaces every card of the door station with the cards of a card file, and sets the\n"
         "master cards the file holds. Without --yes it asks on the terminal, and refuses when\n"
         "there is none. With --project, a station tagged\n"
         "for another project or block than that file's is refused (exit 3) unless --force.\n"
         "Before clearing the station's cards it saves them as a safety copy (a card file in the\n"
         "safety folder, named in any failure after the clearing); --no-safety-copy skips that.\n\n"
         "Example: vql27ctl --port COM3 restore residents.acd --project block-a.ddx --yes",
         {QStringLiteral("--yes"), QStringLiteral("--project"), QStringLiteral("--force"),
          QStringLiteral("--no-safety-copy")},
         1, 1, true, RunRestore},
        {"diff", "FILE.ddx [--cards FILE.acd]",
         "Shows what differs between the door station and the files, value by value and row by\n"
         "row, without writing. Exit 0 when nothing differs, 4 when something does.\n\n"
         "Example: vql27ctl --port 3 --json diff block-a.ddx --cards residents.acd",
         {QStringLiteral("--cards")}, 1, 1, true, RunDiff},
        {"apply", "FILE.ddx [--cards FILE.acd] [--yes] [--check] [--set-clock] [--force] [--no-safety-copy]",
         "Compares first and writes only what differs: the pages that differ, the cards by their\n"
         "difference (added and deleted one by one, or cleared and rewritten when that is\n"
         "shorter; --yes or a terminal confirms), the master cards when the file names both;\n"
         "then reads back what it wrote and compares. Exit 0 when the station holds exactly what the\n"
         "files say, otherwise 4 with the differences. A second apply of the same files writes\n"
         "nothing (\"changed\": false). The station's clock is set (to this computer's time) with\n"
         "--set-clock, and whenever the advanced page is written, as its command carries it.\n"
         "--check writes nothing: exit 4 when the station differs, 0 when not. A station whose\n"
         "installer tags are set and differ from the file's is refused (exit 3) unless --force.\n"
         "The room table, and cards cleared and rewritten, are saved as a safety copy first,\n"
         "unless --no-safety-copy.\n\n"
         "Example: vql27ctl --port rfc2217://door-a.example:2000 --json apply block-a.ddx --cards residents.acd --yes",
         {QStringLiteral("--cards"), QStringLiteral("--yes"), QStringLiteral("--check"), QStringLiteral("--set-clock"),
          QStringLiteral("--force"), QStringLiteral("--no-safety-copy")},
         1, 1, true, RunApply},
        {"online-check", "[RANGE] [--csv FILE]",
         "Asks which indoor monitors of RANGE (1-32 by default, as 5 or 3-12) answer.\n\n"
         "Example: vql27ctl --port 3 online-check 1-12 --csv online.csv",
         {QStringLiteral("--csv")}, 0, 1, true, RunOnlineCheck},
        {"diagnose", "[RANGE] [--csv FILE]",
         "Asks the indoor monitors of RANGE (1-32 by default) for their state and voltages.\n\n"
         "Example: vql27ctl --port 3 --json diagnose 5",
         {QStringLiteral("--csv")}, 0, 1, true, RunDiagnose},
        {"trace", "--seconds N [--csv FILE]",
         "Records the bus traffic for N seconds, each record as it arrives. Ctrl-C, SIGTERM or\n"
         "SIGHUP stops it early (the station is told to stop; exit 128 + the signal), and so does\n"
         "a closed output (exit 141).\n\n"
         "Example: vql27ctl --port 3 trace --seconds 60 --csv trace.csv | head",
         {QStringLiteral("--seconds"), QStringLiteral("--csv")}, 0, 0, true, RunTrace},
        {"ports", "",
         "Lists the port numbers 1 to 12 with what each leads to and whether it can be opened.\n\n"
         "Example: vql27ctl --json ports",
         {}, 0, 0, false, RunPorts},
    };
    // Every call returns the same vector; it is never rebuilt or changed after the first call.
    return commands;
}
