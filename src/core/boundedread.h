#pragma once
// Reads a file whose size the program limits. QIODevice::read(limit) sets aside the whole
// limit before it reads (megabytes for every settings, project or language file), so the
// bytes come in pieces instead.

#include <QByteArray>
#include <QIODevice>

// Up to limit + 1 bytes of device from where it stands: more than limit bytes means the
// file is too large. A read error leaves what came before it (the device's error says so).
QByteArray ReadAtMost(QIODevice &device, qint64 limit);
