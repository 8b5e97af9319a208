#include "core/apppath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
TAppFolders appFolders;

QString WithSlash(const QString &folder)
{
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

QString UserConfigFolder()
{
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
                     + QLatin1String(UserFolderName));
}
}

TAppFolders ChooseAppFolders(const QString &programFolder, bool programFolderWritable, bool hasInstalledData,
                             const QString &userConfigFolder)
{
    TAppFolders folders;
    folders.Program = WithSlash(programFolder);
    folders.Data = hasInstalledData ? QDir::cleanPath(folders.Program + QLatin1String(InstalledDataFromProgram)) + u'/'
                                    : folders.Program;
    // Root may write to an installed program's folder; the data folder beside it still says
    // the copy is installed.
    folders.User = hasInstalledData || !programFolderWritable ? WithSlash(userConfigFolder) : folders.Program;
    return folders;
}

TAppFolders AppFoldersFor(const QString &programFolder)
{
    const QString program = WithSlash(programFolder);
    const QFileInfo programInfo(program);
    // A path that is no folder (tests of unwritable settings) stays the folder of everything.
    const bool writable = !programInfo.isDir() || programInfo.isWritable();
    const bool hasInstalledData = QFileInfo(program + QLatin1String(InstalledDataFromProgram)).isDir();
    return ChooseAppFolders(program, writable, hasInstalledData, UserConfigFolder());
}

const TAppFolders &AppFolders()
{
    if (appFolders.Program.isEmpty())
        SetAppPath(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
    return appFolders;
}

const QString &AppPath()
{
    return AppFolders().Data;
}

const QString &UserPath()
{
    return AppFolders().User;
}

QString PortsFolder()
{
    return UserPath() + QStringLiteral("ports");
}

QString SafetyCopyFolder()
{
    if (!AppFolders().Installed())
        return AppFolders().Program + QStringLiteral("safety/");
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/'
                     + QLatin1String(UserFolderName))
           + QStringLiteral("safety/");
}

QString FindInAppFolders(const QString &fileName)
{
    const TAppFolders &folders = AppFolders();
    for (const QString &folder : {folders.User, folders.Program, folders.Data})
        if (QFileInfo::exists(folder + fileName))
            return folder + fileName;
    return {};
}

void SetAppPath(const QString &folder)
{
    appFolders = AppFoldersFor(folder);
    if (appFolders.Installed())
        QDir().mkpath(appFolders.User);
}
