#pragma once
// The process's memory as the kernel reports it in /proc/self/status (Linux).

#include <QByteArray>

// The value of a kB field of /proc/self/status, such as "VmRSS" (resident now) or "VmHWM"
// (peak resident); -1 where the field or the file is missing.
long ProcessStatusKb(const QByteArray &field);
