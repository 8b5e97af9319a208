#include "bus/portlock.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>
#endif

bool LockSerialDevice(int fd)
{
#ifdef Q_OS_UNIX
#ifdef TIOCEXCL
    (void)::ioctl(fd, TIOCEXCL);
#endif
    int result = 0;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
#else
    Q_UNUSED(fd);
    return true;
#endif
}

#ifdef Q_OS_LINUX
namespace {

// The process holding a flock on the node: the kernel's lock list names it exactly, where
// the open files would also show the other end of a pseudo-terminal.
qint64 FlockHolder(const struct stat &node)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    // "1: FLOCK  ADVISORY  WRITE 1234 00:18:3 0 EOF": the node as major:minor:inode.
    const QByteArray file = QByteArray::number(major(node.st_dev), 16).rightJustified(2, '0') + ':'
                            + QByteArray::number(minor(node.st_dev), 16).rightJustified(2, '0') + ':'
                            + QByteArray::number(qulonglong(node.st_ino));
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) == "FLOCK" && fields.at(5) == file)
            return fields.at(4).toLongLong();
    }
    return 0;
}

} // namespace
#endif

qint64 SerialDeviceHolder(const QString &devicePath)
{
#ifdef Q_OS_LINUX
    struct stat device = {};
    if (::stat(QFile::encodeName(devicePath).constData(), &device) != 0 || !S_ISCHR(device.st_mode))
        return 0;
    if (const qint64 holder = FlockHolder(device); holder > 0 && holder != ::getpid())
        return holder;
    // A program that keeps the line to itself without the lock: any other that has it open.
    const QString self = QString::number(::getpid());
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 number = pid.toLongLong(&isPid);
        if (!isPid || pid == self)
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            struct stat open = {};
            if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &open) == 0 && S_ISCHR(open.st_mode)
                && open.st_rdev == device.st_rdev)
                return number;
        }
    }
#else
    Q_UNUSED(devicePath);
#endif
    return 0;
}
