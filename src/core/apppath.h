#pragma once
// The program's own folder: every file the program reads without asking lies there.

#include <QString>

// Folder of the program file with a trailing '/'. Taken from the running application
// on first use unless set before.
const QString &AppPath();

// The folder that may hold COMn links to serial devices (see ResolveComPort).
QString PortsFolder();

// Fixes the folder (start-up, tests); a trailing '/' is added when missing.
void SetAppPath(const QString &folder);
