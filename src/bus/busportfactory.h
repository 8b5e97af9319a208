#pragma once
// The one place that turns the port choice into the port the bus thread talks through.

#include "bus/busport.h"
#include "bus/busportchoice.h"

#include <memory>

class TWakeSignal;

// A serial port for a port number or a device path (portFolder may hold the COMn links),
// a network port for a server's address. baud is the line speed (a Telnet server is asked
// for it). wake, when given, cuts a network connection attempt short.
std::unique_ptr<TBusPort> MakeBusPort(const TBusPortChoice &choice, const QString &portFolder, quint32 baud,
                                      TWakeSignal *wake = nullptr);

// Hands a port made by MakeBusPort for a choice of the same kind (serial or network) the
// settings its next Open uses.
void ConfigureBusPort(TBusPort &port, const TBusPortChoice &choice, const QString &portFolder, quint32 baud);
