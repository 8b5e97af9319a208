#pragma once
// The line speed a Linux tty driver actually holds, read back with TCGETS2. The bus runs at
// 9615 baud, which has no standard speed code, so the read-back is how we know the
// driver really took the odd rate and did not round it to 9600.

#include <QtGlobal>

// The output speed the driver reports for fd, or -1 when it cannot be read (or not on Linux).
qint32 ReadBackBaudRate(int fd);
