#include "settings/programoptions.h"

#include "core/apppath.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {
const QString LowVoltageKey = QStringLiteral("BusMap/LowVoltage");
const QString MainWindowGeometryKey = QStringLiteral("MainWindow/Geometry");
const QString RecentProjectFilesKey = QStringLiteral("RecentFiles/Projects");

QSettings OptionsFile()
{
    return QSettings(OptionsFilePath(), QSettings::IniFormat);
}

double RoundedToDecimals(double volts)
{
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
    if (!ok || !(volts >= MinLowVoltage && volts <= MaxLowVoltage))
        return DefaultLowVoltage;
    return RoundedToDecimals(volts);
}

bool SetLowVoltageThreshold(double volts)
{
    const double stored = std::isfinite(volts) ? std::clamp(RoundedToDecimals(volts), MinLowVoltage, MaxLowVoltage)
                                               : DefaultLowVoltage;
    QSettings file = OptionsFile();
    file.setValue(LowVoltageKey, QString::number(stored, 'f', LowVoltageDecimals));
    file.sync();
    return file.status() == QSettings::NoError;
}

QByteArray MainWindowGeometry()
{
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
QStringList CleanRecentList(QStringList files)
{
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
    files.removeAll(fileName);
    files.prepend(fileName);
    return StoreRecentProjectFiles(CleanRecentList(files));
}

bool RemoveRecentProjectFile(const QString &fileName)
{
    QStringList files = RecentProjectFiles();
    files.removeAll(fileName);
    return StoreRecentProjectFiles(files);
}
