#include "bus/linuxbaudrate.h"

// <asm/termbits.h> clashes with <termios.h>, so this file includes nothing else of the tty API.
#ifdef Q_OS_LINUX
#include <asm/termbits.h>
#include <sys/ioctl.h>
#endif

qint32 ReadBackBaudRate(int fd)
{
#ifdef Q_OS_LINUX
    struct termios2 settings {};
    if (fd < 0 || ::ioctl(fd, TCGETS2, &settings) != 0)
        return -1;
    return qint32(settings.c_ospeed);
#else
    Q_UNUSED(fd);
    return -1;
#endif
}
