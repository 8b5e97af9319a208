#pragma once
// Settings of the program that "Config.xml" does not hold (its content stays as it is):
// they live in "Options.ini" beside it, in AppPath. Read and written on the UI thread only.

#include "bus/busportchoice.h"

#include <QString>

QString OptionsFilePath();

// A monitor whose working or standby voltage is below this many volts is marked on the bus
// map. Healthy monitors report about 18 to 21 V; 16 V leaves room for their ordinary spread
// and still catches a bus whose far end sags.
inline constexpr double DefaultLowVoltage = 16.0;
inline constexpr double MinLowVoltage = 0.0;
inline constexpr double MaxLowVoltage = 30.0;
inline constexpr int LowVoltageDecimals = 1;

// The stored threshold; the default when none is stored or the stored text is no number
// from MinLowVoltage to MaxLowVoltage.
double LowVoltageThreshold();
// Stores volts (limited to the range, one decimal); false when the file cannot be written.
bool SetLowVoltageThreshold(double volts);

// The network serial server the bus runs on instead of the COM port of "Config.xml" (whose
// port number stays as it was, for other tools and older versions). The address is kept
// while a COM port is chosen, so that the settings dialog offers it again.
struct TNetworkPortOption
{
    bool InUse = false;
    TBusPortKind Kind = TBusPortKind::Rfc2217; // Tcp or Rfc2217
    QString Host;
    quint16 Port = 0;
};
inline constexpr quint16 DefaultNetworkPort = 2000;

// The stored option; a kind, host or port that is no network port reads as not in use
// (the host and the port as far as they are usable).
TNetworkPortOption NetworkPortOption();
// False when the file cannot be written.
bool SetNetworkPortOption(const TNetworkPortOption &option);
// The port the bus runs on: the network server when one is in use, else COM ComPortNum.
TBusPortChoice ChosenBusPort();
