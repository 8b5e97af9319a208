#include "core/apppath.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString appPath;
}

const QString &AppPath()
{
    if (appPath.isEmpty())
        SetAppPath(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
    return appPath;
}

QString PortsFolder()
{
    return AppPath() + QStringLiteral("ports");
}

void SetAppPath(const QString &folder)
{
    appPath = QDir::fromNativeSeparators(folder);
    if (!appPath.endsWith(u'/'))
        appPath += u'/';
}
