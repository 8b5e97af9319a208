#pragma once
// The PC serial port wired to the intercom bus through an RS485 adapter: 8N1 at a given
// baud rate, passed to the driver unrounded. Used by the bus thread alone, with blocking
// calls. Device loss (adapter unplugged, hang-up) closes the port at once, so the owner
// sees Opened() drop and opens it again later.

#include "bus/busport.h"
#include "bus/comportresolver.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

class QSerialPort;
class TWakeSignal;

class TSerialBusPort : public TBusPort
{
public:
    // How long ReadChar waits for a byte: a byte lasts about 1 ms on the wire, and the
    // frame reader's frame time (500 ms) must still bound a frame read.
    static constexpr int ReadCharWaitMs = 100;

    TSerialBusPort();
    ~TSerialBusPort() override;
    TSerialBusPort(const TSerialBusPort &) = delete;
    TSerialBusPort &operator=(const TSerialBusPort &) = delete;

    // Take effect at the next Open.
    void SetComPort(quint8 comPort) { FComPort = comPort; }
    quint8 ComPort() const { return FComPort; }
    void SetBaud(quint32 baud) { FBaud = baud; }
    quint32 Baud() const { return FBaud; }
    // The folder that may hold the COMn links (normally PortsFolder()).
    void SetPortFolder(const QString &folder) { FPortFolder = folder; }
    // A device named by its path, opened instead of the port number when not empty.
    void SetDevicePath(const QString &path) { FDevicePath = path; }

    // Opens the device ComPort (or the device path) resolves to, and keeps it to this
    // program (portlock.h). False when already open (nothing changes) or when it cannot be
    // opened (LastFailure says why: Busy while another program holds the device).
    bool Open() override;
    // Opens a device by its name or path, for callers that resolved it themselves.
    bool OpenDevice(const QString &deviceName);
    // Safe when closed.
    void Close() override;
    // Safe from any thread.
    bool Opened() const override { return FOpened; }

    // True when a received byte waits; a lost device closes the port and gives false.
    bool CharReady();
    // The next byte, waiting at most waitMs; 0 when closed or none came.
    quint8 ReadChar(int waitMs = ReadCharWaitMs) { return TBusPort::ReadChar(waitMs); }
    // Every byte waiting now; empty when none or closed.
    QByteArray ReadString();
    // Writes all bytes and waits until the driver took them. Always true; a closed port
    // writes nothing, and a write that fails counts as device loss.
    bool PutString(const QByteArray &bytes) override;

    // Waits until a received byte waits (true), the wake signal is raised, timeoutMs pass
    // or the device is lost (false). A raised signal is consumed. wake may be null.
    bool WaitForInput(int timeoutMs, TWakeSignal *wake) override;

    // TByteSource
    int BytesWaiting() override;
    bool ReadByte(quint8 &byte, int timeoutMs) override;

    // The device of the last Open attempt and what the port number resolved to.
    TComPortTarget Target() const override { return FTarget; }
    TPortFailure LastFailure() const override { return FLastFailure; }
    QString LastErrorText() const override { return FLastErrorText; }
    // The line speed the driver holds now (Linux read-back), -1 when closed or unknown.
    qint32 ActualBaud() const;

private:
    // Closes the port when the last operation reported device loss; false then.
    bool CheckDeviceLoss();
    // The device file has vanished (looked at no more than every 100 ms).
    bool DeviceFileGone();
    void RecordOpenFailure(int error, const QString &text);

    std::unique_ptr<QSerialPort> FCom;
    // Read by other threads (the bus thread's Connected).
    std::atomic<bool> FOpened{false};
    quint8 FComPort = 0;
    quint32 FBaud = 0;
    QString FPortFolder;
    QString FDevicePath;
    TComPortTarget FTarget;
    QString FDeviceName;
    quint32 FLastFileCheckTick = 0;
    TPortFailure FLastFailure = TPortFailure::None;
    QString FLastErrorText;
};
