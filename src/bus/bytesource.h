#pragma once
// What the frame reader needs from a port: the bytes waiting and a bounded read of one byte.
// The serial port implements it; tests feed scripted byte streams through it.

#include <QtGlobal>

class TByteSource
{
public:
    virtual ~TByteSource() = default;

    // Number of received bytes waiting to be read (0 when none or the port is closed).
    virtual int BytesWaiting() = 0;

    // Waits at most timeoutMs for the next byte. False on time-out or when the port is
    // lost or closed; the caller then treats the read as ended.
    virtual bool ReadByte(quint8 &byte, int timeoutMs) = 0;
};
