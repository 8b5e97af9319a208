#pragma once
// A port the bus thread talks through: a local serial port, or a network serial server
// reached over TCP. Used by the bus thread alone, with blocking calls. A lost port (adapter
// unplugged, connection dropped) closes at once, so the owner sees Opened() drop and opens
// it again later.

#include "bus/bytesource.h"
#include "bus/comportresolver.h"

#include <QByteArray>
#include <QString>

class TWakeSignal;

// Why the last Open failed, as the settings dialog explains it.
enum class TPortFailure {
    None,
    NoDevice,     // no device for the port number, or the device file is missing
    Busy,         // another program holds the port
    NoPermission, // the user may not open it (on Linux: not in the dialout group)
    Other,        // the driver refused; see LastErrorText
    // A network serial server:
    Refused,      // nothing listens at the address
    NoRoute,      // the host is unknown or cannot be reached
    TimedOut,     // no answer to the connection request in time
    // Open, but the server did not take 9615 baud 8N1 (LastErrorText says which setting);
    // the port works on whatever the server's line is set to.
    LineSettingsRefused
};

class TBusPort : public TByteSource
{
public:
    // Opens the port. False when already open (nothing changes) or when it cannot be
    // opened (LastFailure says why).
    virtual bool Open() = 0;
    // Safe when closed.
    virtual void Close() = 0;
    // Safe from any thread.
    virtual bool Opened() const = 0;

    // Waits until a received byte waits (true), the wake signal is raised, timeoutMs pass
    // or the port is lost (false). A raised signal is consumed. wake may be null.
    virtual bool WaitForInput(int timeoutMs, TWakeSignal *wake) = 0;
    // Writes all bytes. Always true; a closed port writes nothing, and a write that fails
    // counts as loss of the port.
    virtual bool PutString(const QByteArray &bytes) = 0;

    // The next byte, waiting at most waitMs; 0 when closed or none came.
    quint8 ReadChar(int waitMs)
    {
        quint8 byte = 0;
        return ReadByte(byte, waitMs) ? byte : 0;
    }

    // What the port names, and why the last Open failed (or what is amiss with the open port).
    virtual TComPortTarget Target() const = 0;
    virtual TPortFailure LastFailure() const = 0;
    virtual QString LastErrorText() const = 0;
};
