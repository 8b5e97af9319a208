#pragma once
// What the fuzz targets share: the input as bytes, and a per-process file on a memory file
// system for the loaders that read only from a path.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

inline QByteArray FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A folder of this process on tmpfs (/dev/shm where there is one), made on first use.
inline const QString &FuzzFolder()
{
    static const QString folder = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString path = base + QStringLiteral("/vqlfuzz-") + QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(path);
        return path + u'/';
    }();
    return folder;
}

// Writes the input to name in FuzzFolder() and returns its path.
inline QString WriteFuzzFile(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = FuzzFolder() + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}
