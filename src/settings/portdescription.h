#pragma once
// What a port number ("COMn") is on this computer, in words for the settings dialog: the
// device it resolves to, and whether that can be opened (or why not).

#include <QString>

class TRS485CommThread;
struct TPortStatus;

// portFolder may hold COMn links (normally PortsFolder()). When busThread works on the
// same number, its own state is told instead of opening the port a second time.
QString DescribeComPort(int comPortNum, const QString &portFolder, const TRS485CommThread *busThread);

// What the status bar says of the bus thread's port: a short text ("COM1 \u2192 /dev/ttyUSB0",
// "COM1: busy") and the full description as its tooltip.
struct TPortSummary
{
    QString Text;
    QString ToolTip;
};

// connected: the port is open now. A port not tried yet names only its number.
TPortSummary SummarisePort(int comPortNum, const TPortStatus &status, bool connected);
