#pragma once
// Settings of the program that "Config.xml" does not hold (its content stays as it is):
// they live in "Options.ini" beside it, in UserPath. Read and written on the UI thread only.

#include "bus/busportchoice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// Whether a clearing operation (restore, card-list and room-table download) first saves what
// the door station holds as a safety copy: "SafetyCopy" in the file, on unless it says 0
// (or false, off, no).
bool SafetyCopyEnabled();
// False when the file cannot be written.
bool SetSafetyCopyEnabled(bool enabled);

// The main window's size and place as it saved them (QWidget::saveGeometry); empty when
// none is kept.
QByteArray MainWindowGeometry();
// False when the file cannot be written.
bool SetMainWindowGeometry(const QByteArray &geometry);

// The folder each kind of file dialog opens in: the one last chosen for that kind.
enum class TFileKind { Project, CardFile, CardBackup, RoomTable, DebugExport, TraceExport };

// The folder last used for kind; empty when none is stored or it is no longer a folder.
QString LastFileFolder(TFileKind kind);
// Remembers folder for kind; false when the file cannot be written.
bool SetLastFileFolder(TFileKind kind, const QString &folder);

// The project files last opened or saved, most recent first.
inline constexpr int MaxRecentProjectFiles = 8;
// The stored list without empty and repeated names, at most MaxRecentProjectFiles long.
QStringList RecentProjectFiles();
// Puts fileName first (moving it when listed) and drops what falls beyond the last place.
bool AddRecentProjectFile(const QString &fileName);
bool RemoveRecentProjectFile(const QString &fileName);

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
