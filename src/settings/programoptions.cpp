/*
 * Reads and writes the program's options in one INI file in the user folder, opening a fresh
 * QSettings for each call. Each setter syncs and returns whether QSettings reported no error
 * afterwards. Each getter falls back to a default or an empty value when the stored one is missing
 * or unusable. The recent-project list is cleaned on every read and write: no empty names, no
 * duplicates, at most MaxRecentProjectFiles entries, newest first.
 */
#include "settings/programoptions.h"

#include "core/apppath.h"
#include "settings/settings.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {
const QString LowVoltageKey = QStringLiteral("BusMap/LowVoltage");
const QString MainWindowGeometryKey = QStringLiteral("MainWindow/Geometry");
const QString RecentProjectFilesKey = QStringLiteral("RecentFiles/Projects");
const QString SafetyCopyKey = QStringLiteral("SafetyCopy");

QSettings OptionsFile()
{
    return QSettings(OptionsFilePath(), QSettings::IniFormat);
}

double RoundedToDecimals(double volts)
{
    // With two decimals, 11.456 scales to 1145.6, rounds to 1146 and divides back to 11.46.
    const double scale = std::pow(10.0, LowVoltageDecimals);
    return std::round(volts * scale) / scale;
}
}

QString OptionsFilePath()
{
    return UserPath() + QStringLiteral("Options.ini");
}

double LowVoltageThreshold()
{
    bool ok = false;
    const double volts = OptionsFile().value(LowVoltageKey).toString().toDouble(&ok);
    // The range test is negated rather than inverted so that NaN, which fails every comparison,
    // also falls back to the default.
    if (!ok || !(volts >= MinLowVoltage && volts <= MaxLowVoltage))
        return DefaultLowVoltage;
    return RoundedToDecimals(volts);
}

bool SetLowVoltageThreshold(double volts)
{
    // Infinity or NaN stores the default; any other value is rounded and then clamped, so a value
    // above MaxLowVoltage is stored as MaxLowVoltage.
    const double stored = std::isfinite(volts) ? std::clamp(RoundedToDecimals(volts), MinLowVoltage, MaxLowVoltage)
                                               : DefaultLowVoltage;
    QSettings file = OptionsFile();
    file.setValue(LowVoltageKey, QString::number(stored, 'f', LowVoltageDecimals));
    file.sync();
    return file.status() == QSettings::NoError;
}

bool SafetyCopyEnabled()
{
    const QString stored = OptionsFile().value(SafetyCopyKey).toString().trimmed().toLower();
    // Anything other than these four words, including a missing key, means the safety copy is on.
    return !(stored == u"0" || stored == u"false" || stored == u"off" || stored == u"no");
}

bool SetSafetyCopyEnabled(bool enabled)
{
    QSettings file = OptionsFile();
    file.setValue(SafetyCopyKey, enabled ? 1 : 0);
    file.sync();
    return file.status() == QSettings::NoError;
}

QByteArray MainWindowGeometry()
{
    // Stored as Base64 text; a missing key decodes to an empty array.
    return QByteArray::fromBase64(OptionsFile().value(MainWindowGeometryKey).toString().toLatin1());
}

bool SetMainWindowGeometry(const QByteArray &geometry)
{
    QSettings file = OptionsFile();
    file.setValue(MainWindowGeometryKey, QString::fromLatin1(geometry.toBase64()));
    file.sync();
    return file.status() == QSettings::NoError;
}

namespace {
QString FileFolderKey(TFileKind kind)
{
    switch (kind) {
    case TFileKind::Project:
        return QStringLiteral("FileFolders/Project");
    case TFileKind::CardFile:
        return QStringLiteral("FileFolders/CardFile");
    case TFileKind::CardBackup:
        return QStringLiteral("FileFolders/CardBackup");
    case TFileKind::RoomTable:
        return QStringLiteral("FileFolders/RoomTable");
    case TFileKind::DebugExport:
        return QStringLiteral("FileFolders/DebugExport");
    case TFileKind::TraceExport:
        return QStringLiteral("FileFolders/TraceExport");
    }
    // A value outside the listed kinds shares this one key.
    return QStringLiteral("FileFolders/Other");
}
}

QString LastFileFolder(TFileKind kind)
{
    const QString folder = OptionsFile().value(FileFolderKey(kind)).toString();
    // A folder removed or a stick pulled since: the dialog's own start folder instead.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    return folder;
}

bool SetLastFileFolder(TFileKind kind, const QString &folder)
{
    QSettings file = OptionsFile();
    file.setValue(FileFolderKey(kind), folder);
    file.sync();
    return file.status() == QSettings::NoError;
}

namespace {
const QString NetworkInUseKey = QStringLiteral("NetworkPort/InUse");
const QString NetworkKindKey = QStringLiteral("NetworkPort/Kind");
const QString NetworkHostKey = QStringLiteral("NetworkPort/Host");
const QString NetworkPortKey = QStringLiteral("NetworkPort/Port");
const QString TcpKindText = QStringLiteral("tcp");
const QString Rfc2217KindText = QStringLiteral("rfc2217");
}

TNetworkPortOption NetworkPortOption()
{
    const QSettings file = OptionsFile();
    TNetworkPortOption option;
    const QString kind = file.value(NetworkKindKey).toString();
    // Any kind other than "tcp", a missing one included, reads as RFC 2217, but InUse below still
    // requires one of the two known words.
    option.Kind = kind == TcpKindText ? TBusPortKind::Tcp : TBusPortKind::Rfc2217;
    bool portOk = false;
    const uint port = file.value(NetworkPortKey).toString().toUInt(&portOk);
    // toUInt accepts 0 and values above 65535, so the range is checked separately; a bad port
    // falls back to DefaultNetworkPort.
    portOk = portOk && port >= 1 && port <= 65535;
    option.Port = portOk ? quint16(port) : DefaultNetworkPort;
    // Only what reads back as a network port is taken: the host goes through the same check
    // as a port typed on the command line.
    const QString host = file.value(NetworkHostKey).toString().trimmed();
    // The host is turned into port text and parsed back, and it is kept only when parsing yields a
    // network port with exactly the same host.
    const std::optional<TBusPortChoice> parsed =
        ParseBusPort(BusPortText(NetworkPortChoice(option.Kind, host, option.Port)));
    if (parsed && parsed->IsNetwork() && parsed->Host == host)
        option.Host = host;
    // InUse needs a stored "1" together with a valid host, port and kind; otherwise ChosenBusPort
    // falls back to the COM port.
    option.InUse = file.value(NetworkInUseKey).toString() == QLatin1String("1") && !option.Host.isEmpty() && portOk
                   && (kind == TcpKindText || kind == Rfc2217KindText);
    return option;
}

bool SetNetworkPortOption(const TNetworkPortOption &option)
{
    QSettings file = OptionsFile();
    file.setValue(NetworkInUseKey, option.InUse ? QStringLiteral("1") : QStringLiteral("0"));
    file.setValue(NetworkKindKey, option.Kind == TBusPortKind::Tcp ? TcpKindText : Rfc2217KindText);
    file.setValue(NetworkHostKey, option.Host);
    file.setValue(NetworkPortKey, QString::number(option.Port));
    file.sync();
    return file.status() == QSettings::NoError;
}

namespace {
QStringList CleanRecentList(QStringList files)
{
    // removeDuplicates keeps each name's first occurrence, so the newest entry survives and the
    // oldest are cut by the resize.
    files.removeAll(QString());
    files.removeDuplicates();
    if (files.size() > MaxRecentProjectFiles)
        files.resize(MaxRecentProjectFiles);
    return files;
}

bool StoreRecentProjectFiles(const QStringList &files)
{
    QSettings file = OptionsFile();
    file.setValue(RecentProjectFilesKey, files);
    file.sync();
    return file.status() == QSettings::NoError;
}
}

QStringList RecentProjectFiles()
{
    return CleanRecentList(OptionsFile().value(RecentProjectFilesKey).toStringList());
}

bool AddRecentProjectFile(const QString &fileName)
{
    QStringList files = RecentProjectFiles();
    // Removing the name before prepending it moves an existing entry to the top instead of listing
    // it twice.
    files.removeAll(fileName);
    files.prepend(fileName);
    return StoreRecentProjectFiles(CleanRecentList(files));
}

bool RemoveRecentProjectFile(const QString &fileName)
{
    QStringList files = RecentProjectFiles();
    files.removeAll(fileName);
    // The list was already cleaned on reading, and removal cannot add an empty name, a duplicate
    // or more entries.
    return StoreRecentProjectFiles(files);
}

TBusPortChoice ChosenBusPort()
{
    const TNetworkPortOption option = NetworkPortOption();
    if (option.InUse)
        return NetworkPortChoice(option.Kind, option.Host, option.Port);
    return ComPortChoice(ComPortNum);
}
