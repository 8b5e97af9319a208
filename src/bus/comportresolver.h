#pragma once
// Which device a port number ("COMn") names on this machine. The settings keep a number
// from 1 to 12; on Linux a link <UserPath>/ports/COMn (made by the user or by the scripts,
// to an adapter or a pseudo-terminal) wins, otherwise the n-th serial port of the machine.

#include <QString>

#include <vector>

enum class TComPortSource {
    None,        // no device for this number
    PortLink,    // <port folder>/COMn
    SystemPort,  // the n-th serial port found on this machine
    WindowsName, // "\\.\COMn"
    DevicePath,  // a device named by its path
    Network      // a network serial server: DeviceName is its address ("tcp://host:port")
};

struct TComPortTarget
{
    QString DeviceName;  // what the port opens; empty when Source is None
    TComPortSource Source = TComPortSource::None;
    QString Description; // the adapter's description, when the system gives one
};

// portFolder is the folder that may hold the COMn links (normally PortsFolder()).
TComPortTarget ResolveComPort(int comPortNum, const QString &portFolder);

// One serial port of the machine, as the ordering below needs it.
struct TSerialPortEntry
{
    QString SystemLocation; // "/dev/ttyUSB0"
    QString PortName;       // "ttyUSB0"
    QString Description;
    bool HasUsbIds = false;
};

// Stable order for numbering: USB and ACM adapters first, then the other ports, each
// group by name with numbers compared as numbers (ttyUSB2 before ttyUSB10).
void SortSerialPorts(std::vector<TSerialPortEntry> &ports);
