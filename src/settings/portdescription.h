#pragma once
// What a port number ("COMn") is on this computer, in words for the settings dialog: the
// device it resolves to, and whether that can be opened (or why not).

#include "bus/busportchoice.h"
#include "bus/rs485commthread.h"

#include <QString>

// portFolder may hold COMn links (normally PortsFolder()). When busThread works on the
// same number, its own state is told instead of opening the port a second time.
QString DescribeComPort(int comPortNum, const QString &portFolder, const TRS485CommThread *busThread);

// Why a port could not be opened, in the settings dialog's words ("busy: another program
// is using it.").
QString DescribePortFailure(const TPortStatus &status);

// What the status bar says of the bus thread's port: a short text ("COM1 \u2192 /dev/ttyUSB0",
// "COM1: busy") and the full description as its tooltip.
struct TPortSummary
{
    QString Text;
    QString ToolTip;
};

// connected: the port is open now. A port not tried yet names only its number.
TPortSummary SummarisePort(int comPortNum, const TPortStatus &status, bool connected);
// The same for any port the bus runs on: a network serial server by its address ("Connecting
// <address>" until it is connected; the tooltip tells why it is not), a COM port as above.
TPortSummary SummariseBusPort(const TBusPortChoice &port, const TPortStatus &status, bool connected);

// What a network serial server of this kind does with the line (a raw one must be set to
// 9615 baud 8N1 on the server; over RFC 2217 the tool sets it).
QString DescribeNetworkLine(const TBusPortChoice &choice);
// The outcome of a connection test: connected, refused, no route, time-out, line settings
// refused, or the system's reason.
QString DescribeNetworkTest(const TBusPortChoice &choice, const TPortStatus &status);
// Connects to the server and tells how it went (blocking; safe on any thread). When
// busThread is connected to the same server, its state is told instead: a second
// connection could push the bus's own off the server.
TPortStatus ProbeNetworkPort(const TBusPortChoice &choice, const TRS485CommThread *busThread);
