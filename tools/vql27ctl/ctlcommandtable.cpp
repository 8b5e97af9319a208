// What each command takes and what its --help says.

#include "ctlcommands.h"

const std::vector<TCtlCommand> &CtlCommands()
{
    static const std::vector<TCtlCommand> commands = {
        {"info", "",
         "Shows the door station's model, versions, voltages, access support, card count and\n"
         "whether its master cards are set.",
         {}, 0, 0, true, RunInfo},
        {"read", "FILE.ddx",
         "Reads everything an Upload reads into a project file (the window opens it as it is).",
         {}, 1, 1, true, RunRead},
        {"write", "FILE.ddx [--only params,advanced,tags,roomtable]",
         "Downloads the pages of a project file, with the window's checks: nothing is sent\n"
         "when the file holds a value the station cannot take.",
         {QStringLiteral("--only")}, 1, 1, true, RunWrite},
        {"backup", "FILE.acd", "Saves every card of the door station and its master cards to a card file.",
         {}, 1, 1, true, RunBackup},
        {"restore", "FILE.acd [--yes]",
         "Replaces every card of the door station with the cards of a card file. Without --yes it\n"
         "asks on the terminal, and refuses when there is none.",
         {QStringLiteral("--yes")}, 1, 1, true, RunRestore},
        {"diff", "FILE.ddx [--cards FILE.acd]",
         "Shows what differs between the door station and the files, value by value and row by\n"
         "row, without writing. Exit 0 when nothing differs, 4 when something does.",
         {QStringLiteral("--cards")}, 1, 1, true, RunDiff},
        {"apply", "FILE.ddx [--cards FILE.acd] [--yes]",
         "Writes everything the files hold (with --cards, every card is replaced: --yes or a\n"
         "terminal confirms), then reads it all back and compares. Exit 0 only when the station\n"
         "holds exactly what the files say; otherwise 4 with the differences.",
         {QStringLiteral("--cards"), QStringLiteral("--yes")}, 1, 1, true, RunApply},
        {"online-check", "[RANGE] [--csv FILE]",
         "Asks which indoor monitors of RANGE (1-32 by default, as 5 or 3-12) answer.",
         {QStringLiteral("--csv")}, 0, 1, true, RunOnlineCheck},
        {"diagnose", "[RANGE] [--csv FILE]",
         "Asks the indoor monitors of RANGE (1-32 by default) for their state and voltages.",
         {QStringLiteral("--csv")}, 0, 1, true, RunDiagnose},
        {"trace", "--seconds N [--csv FILE]",
         "Records the bus traffic for N seconds, each record as it arrives. Ctrl-C stops it early\n"
         "(the station is told to stop; exit 130).",
         {QStringLiteral("--seconds"), QStringLiteral("--csv")}, 0, 0, true, RunTrace},
        {"ports", "",
         "Lists the port numbers 1 to 12 with what each leads to and whether it can be opened.",
         {}, 0, 0, false, RunPorts},
    };
    return commands;
}
