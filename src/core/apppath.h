#pragma once
// The folders the program reads and writes without asking. Run from its build folder,
// everything lies beside the program. Installed (a data folder ../share/vql27config beside
// the program's folder, or a program folder the user cannot write), the read-only files come
// from the data folder and the user's own files live in the user's configuration folder.

#include <QString>

struct TAppFolders
{
    QString Program; // the program file's folder
    QString Data;    // languages, help document, splash picture
    QString User;    // Config.xml, Options.ini, CusLabel.ini, ports/
    bool Installed() const { return User != Program; }
};

// The data folder of an installed copy, relative to its program folder.
inline constexpr const char *InstalledDataFromProgram = "../share/vql27config/";
// The user's folder under the configuration home (~/.config or XDG_CONFIG_HOME).
inline constexpr const char *UserFolderName = "vql27config";

// The decision alone, on the facts about the program folder (every folder ends in '/').
TAppFolders ChooseAppFolders(const QString &programFolder, bool programFolderWritable, bool hasInstalledData,
                             const QString &userConfigFolder);
// The decision for a program folder on this machine.
TAppFolders AppFoldersFor(const QString &programFolder);

// The folders of this run: taken from the running application on first use unless set before.
const TAppFolders &AppFolders();

// The folder of the program's own read-only files (languages, help, splash), with a
// trailing '/': the program's folder unless installed.
const QString &AppPath();

// The folder of the user's settings files, with a trailing '/': the program's folder unless
// installed. Made when installed and missing.
const QString &UserPath();

// The folder that may hold COMn links to serial devices (see ResolveComPort).
QString PortsFolder();

// The folder of the safety copies a clearing operation saves before it clears the station's
// cards or room table, with a trailing '/': "safety/" beside the program in a build folder,
// the user's data home (~/.local/share or XDG_DATA_HOME) under vql27config when installed.
// Not made here: the one who saves a copy makes it.
QString SafetyCopyFolder();

// The first of the user's folder, the program's folder and the data folder that holds
// something of this name (an unreadable one is for the reader to report); empty when none.
QString FindInAppFolders(const QString &fileName);

// Fixes the program's folder (start-up, tests) and decides the others from it; a trailing
// '/' is added when missing.
void SetAppPath(const QString &folder);
