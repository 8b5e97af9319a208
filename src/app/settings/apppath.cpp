/*
 * Keeps the program folder with forward slashes and one trailing slash; the first read, if none
 * was set, takes the executable's folder, or the working folder when no application object exists
 * yet.
 */
#include "app/settings/apppath.h"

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

void SetAppPath(const QString &folder)
{
    appPath = QDir::fromNativeSeparators(folder);
    if (!appPath.endsWith(u'/'))
        appPath += u'/';
}
