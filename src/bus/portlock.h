#pragma once
// Keeping a serial device to one program at a time. The open device gets TIOCEXCL (the
// kernel then refuses further opens of the line, except to root) and an exclusive flock on
// the device node, which every program of ours honours whoever runs it, root included.
// Both end with the open file, so nothing is left behind when the program ends, however.

#include <QString>

// Takes both locks on the open device fd; false when another program holds the device.
bool LockSerialDevice(int fd);

// The process (other than this one) that has devicePath open, as far as this user may see
// into other processes; 0 when none is seen. Links are followed.
qint64 SerialDeviceHolder(const QString &devicePath);
