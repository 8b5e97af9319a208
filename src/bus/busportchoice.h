#pragma once
// Which port the bus runs on: a numbered serial port (COMn), a serial device named by its
// path, or a network serial server (raw TCP, or Telnet with COM port control).

#include <QString>
#include <QtGlobal>

#include <optional>

enum class TBusPortKind {
    ComNumber,  // COMn, resolved on this computer (see ResolveComPort)
    DevicePath, // a serial device by its path, "/dev/ttyUSB0"
    Tcp,        // tcp://host:port, a raw byte stream; the server sets the line itself
    Rfc2217     // rfc2217://host:port, Telnet; the tool sets the line through the server
};

struct TBusPortChoice
{
    TBusPortKind Kind = TBusPortKind::ComNumber;
    int ComPort = 0;    // ComNumber
    QString DevicePath; // DevicePath
    QString Host;       // Tcp, Rfc2217: a name, an IPv4 address or an IPv6 address
    quint16 TcpPort = 0;

    bool IsNetwork() const { return Kind == TBusPortKind::Tcp || Kind == TBusPortKind::Rfc2217; }
    friend bool operator==(const TBusPortChoice &, const TBusPortChoice &) = default;
};

inline TBusPortChoice ComPortChoice(int comPort)
{
    TBusPortChoice choice;
    choice.ComPort = comPort;
    return choice;
}

TBusPortChoice NetworkPortChoice(TBusPortKind kind, const QString &host, quint16 port);

// Reads a port as a user writes it: "3" or "COM3" (1 to 255), a device path
// ("/dev/ttyUSB0"), "tcp://host:port" or "rfc2217://host:port" (an IPv6 address in
// brackets: "tcp://[::1]:2000"). None when the text is none of them.
std::optional<TBusPortChoice> ParseBusPort(const QString &text);

// The port as ParseBusPort reads it back ("COM3", "/dev/ttyUSB0", "tcp://host:2000").
QString BusPortText(const TBusPortChoice &choice);
