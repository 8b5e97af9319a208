#pragma once
// Which port the tool opens and the bus it runs there. --port takes a port number as the
// settings keep it ("3" or "COM3", resolved as the window resolves it, ports/ links
// included), a device path, or a network serial server ("tcp://host:port",
// "rfc2217://host:port"); without it, the port of the settings.

#include "ctlenvironment.h"

#include "bus/busdevicelink.h"
#include "bus/busportchoice.h"
#include "bus/rs485commthread.h"

#include <QString>

#include <memory>
#include <optional>

// A port as the bus thread opens it, with the folder that may hold COMn links.
struct TPortChoice
{
    TBusPortChoice Port;
    QString Folder;
    QString Shown; // how messages name it: "COM3", the device path or the server's address
};

// The port argument as a number: "3", "COM3" or "com3" give 3 (1 to 255); none otherwise.
std::optional<int> PortNumberOf(const QString &argument);

// The one place that turns --port into what the bus opens. A device path must exist; a
// network server is read as the bus reads it (ParseBusPort). Empty argument: the settings'
// port (the network server of the program's options when one is in use). None, with error
// set, when the argument names no port.
std::optional<TPortChoice> ChoosePort(const QString &argument, int settingsPort, const QString &portsFolder,
                                      QString &error);

// The bus thread on a chosen port, and its device link.
class TCtlBus
{
public:
    TCtlBus() = default;
    ~TCtlBus();
    TCtlBus(const TCtlBus &) = delete;
    TCtlBus &operator=(const TCtlBus &) = delete;

    void Start(const TPortChoice &port);
    // Waits up to waitMs for a VQL27X to link. Empty when one did; otherwise why not (the port cannot be opened, another program holds it, another model, nothing
    // answered). A port another program holds ends the wait at once.
    TCtlError WaitForStation(int waitMs);
    // The port is held by another program (after WaitForStation).
    bool PortBusy() const;

    TBusDeviceLink &Link() { return FLink; }

private:
    TPortChoice FPort;
    TBusDeviceLink FLink;
    std::unique_ptr<TRS485CommThread> FThread;
};

// A new bus in bus on the port argument names, once a VQL27X answers within waitMs; none,
// with why set, when the argument names no port or no station answered.
TDeviceLink *OpenStationOnBus(std::unique_ptr<TCtlBus> &bus, const QString &argument, int settingsPort,
                              const QString &portsFolder, int waitMs, TCtlError &why);
