/*
 * Creates and removes the pseudo-terminal pair behind the simulated station, and keeps a symbolic
 * link pointing at its slave device. Open closes any earlier pair, then allocates, grants and
 * unlocks the master, looks up and opens the slave, and puts both ends into raw mode. A failed
 * step records the system error, closes whatever was opened and returns false. PointLink and
 * RemoveLink work on the link path only and never touch the pty.
 */
#include "simpty.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace DoorSim {

namespace {

void MakeRaw(int fd)
{
    // If the settings cannot be read they are left alone. cfmakeraw turns off line editing and
    // byte translation; CLOCAL ignores modem control lines and CREAD enables the receiver.
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        return;
    cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    tcsetattr(fd, TCSANOW, &settings);
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

}

TSimPty::~TSimPty()
{
    Close();
}

bool TSimPty::Fail(const QString &what)
{
    // errno is read before Close, whose close() calls could replace it with an unrelated error.
    FError = what + QStringLiteral(": ") + SystemError();
    Close();
    return false;
}

bool TSimPty::Open()
{
    Close();
    // The master is non-blocking, so a read with nothing pending returns at once instead of
    // stalling the simulator.
    FMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (FMaster < 0)
        return Fail(QStringLiteral("posix_openpt"));
    if (grantpt(FMaster) != 0 || unlockpt(FMaster) != 0)
        return Fail(QStringLiteral("grantpt/unlockpt"));
    char name[128] = {};
    if (ptsname_r(FMaster, name, sizeof name) != 0)
        return Fail(QStringLiteral("ptsname"));
    FSlavePath = QString::fromLocal8Bit(name);
    FSlave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (FSlave < 0)
        return Fail(QStringLiteral("open ") + FSlavePath);
    MakeRaw(FMaster);
    MakeRaw(FSlave);
    FError.clear();
    return true;
}

void TSimPty::Close()
{
    if (FMaster >= 0)
        ::close(FMaster);
    if (FSlave >= 0)
        ::close(FSlave);
    // Both descriptors are reset to -1, so a second Close does nothing.
    FMaster = FSlave = -1;
}

bool PointLink(const QString &linkPath, const QString &target, QString &error)
{
    const QFileInfo existing(linkPath);
    // A dangling symbolic link counts as not existing and is replaced; a regular file or directory
    // at the path is left untouched.
    if (existing.exists() && !existing.isSymLink()) {
        error = QStringLiteral("%1 exists and is not a symbolic link").arg(linkPath);
        return false;
    }
    const QByteArray link = QFile::encodeName(linkPath);
    // The new link is built beside the old one and renamed over it, so the path never points at
    // nothing. Any stale temporary is removed first because symlink fails on an existing path.
    const QByteArray temporary = link + ".new";
    ::unlink(temporary.constData());
    if (::symlink(QFile::encodeName(target).constData(), temporary.constData()) != 0
        || ::rename(temporary.constData(), link.constData()) != 0) {
        error = QStringLiteral("cannot link %1 to %2: %3").arg(linkPath, target, SystemError());
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

void RemoveLink(const QString &linkPath)
{
    if (!linkPath.isEmpty() && QFileInfo(linkPath).isSymLink())
        ::unlink(QFile::encodeName(linkPath).constData());
}

}
