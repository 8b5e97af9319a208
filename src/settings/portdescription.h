#pragma once
// What a port number ("COMn") is on this computer, in words for the settings dialog: the
// device it resolves to, and whether that can be opened (or why not).

#include <QString>

class TRS485CommThread;

// portFolder may hold COMn links (normally PortsFolder()). When busThread works on the
// same number, its own state is told instead of opening the port a second time.
QString DescribeComPort(int comPortNum, const QString &portFolder, const TRS485CommThread *busThread);
