/*
 * Opens a serial device chosen by port number or by path, locks it for this program, and reads and
 * writes bytes on it with blocking waits. Open resolves the target and hands it to OpenDevice,
 * which sets 8N1 and the baud rate and takes the lock. Every read goes through WaitForInput, which
 * polls the port together with an optional wake descriptor. CheckDeviceLoss and DeviceFileGone
 * turn driver errors or a vanished device file into Close, so FOpened drops. Open failures are
 * kept in FLastFailure and FLastErrorText until the next successful open clears them.
 */
#include "bus/serialbusport.h"

#include "bus/linuxbaudrate.h"
#include "bus/portlock.h"
#include "bus/wakesignal.h"
#include "protocol/encodings.h"
#include "core/tickcount.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <poll.h>
#include <unistd.h>
#endif

namespace {
// Longest wait for the driver to take a write; at 9615 baud it takes bytes at once.
constexpr int WriteWaitMs = 1000;
// How often an idle wait looks whether the device file is still there.
constexpr quint32 DeviceFileCheckMs = 100;

// On Unix a bare name such as "ttyUSB0" becomes "/dev/ttyUSB0" and an absolute path passes
// unchanged; on other platforms every name passes unchanged.
QString SystemLocation(const QString &deviceName)
{
#ifdef Q_OS_UNIX
    if (!deviceName.startsWith(QLatin1Char('/')))
        return QStringLiteral("/dev/") + deviceName;
#endif
    return deviceName;
}

// The device node behind links (a ports/COMn link, /dev/serial/by-id/...): every program
// that opens the adapter then locks the same node, whatever name it was given.
QString DeviceNode(const QString &deviceName)
{
#ifdef Q_OS_UNIX
    // canonicalFilePath is empty when the file does not exist, so the given name is used and
    // QSerialPort reports the missing device itself.
    const QString node = QFileInfo(SystemLocation(deviceName)).canonicalFilePath();
    if (!node.isEmpty())
        return node;
#endif
    return deviceName;
}
}

TSerialBusPort::TSerialBusPort() = default;

TSerialBusPort::~TSerialBusPort()
{
    Close();
}

bool TSerialBusPort::Open()
{
    if (FOpened)
        return false;
    // A non-empty device path wins over the port number, and the port folder is then not
    // consulted.
    FTarget = FDevicePath.isEmpty() ? ResolveComPort(FComPort, FPortFolder)
                                    : TComPortTarget{FDevicePath, TComPortSource::DevicePath, {}};
    if (FTarget.Source == TComPortSource::None) {
        FLastFailure = TPortFailure::NoDevice;
        FLastErrorText = QStringLiteral("No serial port COM%1 on this computer").arg(FComPort);
        return false;
    }
    return OpenDevice(FTarget.DeviceName);
}

bool TSerialBusPort::OpenDevice(const QString &deviceName)
{
    if (FOpened)
        return false;
    // FDeviceName keeps the path as given rather than the resolved node; the permission check and
    // DeviceFileGone look at this path.
    FDeviceName = SystemLocation(deviceName);
    // setBaudRate takes a qint32, so 0 and anything above 2147483647 (for example 3000000000) are
    // refused before a port object is made.
    if (FBaud == 0 || FBaud > quint32(std::numeric_limits<qint32>::max())) {
        FLastFailure = TPortFailure::Other;
        FLastErrorText = QStringLiteral("Invalid baud rate %1").arg(FBaud);
        return false;
    }
    auto port = std::make_unique<QSerialPort>();
    // Opening the resolved node means the lock below lands on the same node whatever alias was
    // used.
    port->setPortName(DeviceNode(deviceName));
    port->setBaudRate(qint32(FBaud));
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    if (!port->open(QIODevice::ReadWrite)) {
        RecordOpenFailure(port->error(), port->errorString());
        return false;
    }
#ifdef Q_OS_UNIX
    // On a failed lock the port is closed here, and the local unique_ptr frees it; FCom stays
    // empty and FOpened stays false.
    if (!LockSerialDevice(int(port->handle()))) {
        port->close();
        FLastFailure = TPortFailure::Busy;
        FLastErrorText = QStringLiteral("The device is locked by another program");
        return false;
    }
#endif
    // Whatever the driver held from before belongs to no exchange of ours.
    port->clear(QSerialPort::AllDirections);
    // Clearing the error state means a stale error from the open is not taken as device loss by
    // the first CheckDeviceLoss.
    port->clearError();
    FCom = std::move(port);
    FOpened = true;
    FLastFailure = TPortFailure::None;
    FLastErrorText.clear();
    // The 100 ms file-check interval starts counting from the open.
    FLastFileCheckTick = GetTickCount();
    return true;
}

void TSerialBusPort::RecordOpenFailure(int error, const QString &text)
{
    FLastErrorText = text;
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        FLastFailure = TPortFailure::NoDevice;
        break;
    case QSerialPort::PermissionError:
#ifdef Q_OS_UNIX
        // The driver says "busy" and "not allowed" alike; the file's access rights tell them apart.
        FLastFailure = ::access(QFile::encodeName(FDeviceName).constData(), R_OK | W_OK) == 0
                           ? TPortFailure::Busy
                           : TPortFailure::NoPermission;
#else
        FLastFailure = TPortFailure::Busy;
#endif
        break;
    default:
        FLastFailure = TPortFailure::Other;
        break;
    }
}

// Calling it twice is harmless, because FCom is reset and checked.
void TSerialBusPort::Close()
{
    if (FCom)
        FCom->close();
    FCom.reset();
    FOpened = false;
}

bool TSerialBusPort::CheckDeviceLoss()
{
    if (!FCom)
        return false;
    // True means the port is still usable. Any error code not listed is cleared, so it is not
    // reported again at the next check.
    switch (FCom->error()) {
    case QSerialPort::NoError:
        return true;
    // A hang-up shows as a read of nothing with a stale errno, reported again on every
    // read: the first one means the device is gone.
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
    case QSerialPort::NotOpenError:
        Close();
        return false;
    default:
        FCom->clearError();
        return true;
    }
}

bool TSerialBusPort::DeviceFileGone()
{
#ifdef Q_OS_UNIX
    // Between checks this returns false even if the file is already gone; only ENOENT counts, so
    // other access errors leave the port open.
    if (TickDiff(FLastFileCheckTick) < DeviceFileCheckMs)
        return false;
    FLastFileCheckTick = GetTickCount();
    return ::access(QFile::encodeName(FDeviceName).constData(), F_OK) != 0 && errno == ENOENT;
#else
    return false;
#endif
}

bool TSerialBusPort::WaitForInput(int timeoutMs, TWakeSignal *wake)
{
    if (!FOpened)
        return false;
    // Bytes already in QSerialPort's buffer are invisible to poll on the descriptor, so they must
    // be answered before polling.
    if (FCom->bytesAvailable() > 0)
        return true;
    // A negative timeout becomes 0, which makes poll return at once.
    timeoutMs = qMax(0, timeoutMs);
#ifdef Q_OS_UNIX
    // poll ignores a negative descriptor, so a null wake signal, or one without an event
    // descriptor, reduces this to a wait on the port alone.
    pollfd fds[2] = {{int(FCom->handle()), POLLIN, 0}, {wake ? wake->PollHandle() : -1, POLLIN, 0}};
    const quint32 start = GetTickCount();
    int ready = 0;
    for (;;) {
        // After EINTR only the remaining time is waited. For example, with timeoutMs 100 and 30 ms
        // elapsed, poll gets 70. Elapsed time is clamped to timeoutMs so left never goes negative,
        // which would make poll block forever.
        const int left = timeoutMs - int(qMin<quint32>(TickDiff(start), quint32(timeoutMs)));
        ready = ::poll(fds, 2, left);
        if (ready >= 0 || errno != EINTR)
            break;
    }
    // The device file is checked only on a timeout or poll error, which is the idle case.
    if (ready <= 0) {
        if (DeviceFileGone())
            Close();
        return false;
    }
    // The wake signal is consumed even when data arrived at the same time; the data is still
    // reported below.
    if (fds[1].revents != 0)
        wake->Consume();
    if (fds[0].revents & POLLIN) {
        // A zero-timeout waitForReadyRead moves the kernel's bytes into QSerialPort's buffer. An
        // empty read on hang-up sets ReadError, which CheckDeviceLoss turns into Close.
        FCom->waitForReadyRead(0);
        return CheckDeviceLoss() && FCom->bytesAvailable() > 0;
    }
    // A hang-up or invalid descriptor without readable data closes the port.
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        Close();
        return false;
    }
    // Only the wake signal fired.
    return false;
#else
    Q_UNUSED(wake);
    FCom->waitForReadyRead(timeoutMs);
    return CheckDeviceLoss() && FCom->bytesAvailable() > 0;
#endif
}

int TSerialBusPort::BytesWaiting()
{
    if (!FOpened)
        return 0;
    // A zero-timeout wait pulls pending kernel bytes in and may close a lost port, in which case 0
    // is returned.
    if (FCom->bytesAvailable() == 0 && !WaitForInput(0, nullptr))
        return 0;
    // The count is clamped to int for the TByteSource interface.
    return int(qMin<qint64>(FCom->bytesAvailable(), std::numeric_limits<int>::max()));
}

bool TSerialBusPort::CharReady()
{
    return BytesWaiting() > 0;
}

bool TSerialBusPort::ReadByte(quint8 &byte, int timeoutMs)
{
    if (!FOpened)
        return false;
    // This wait has no wake signal, so it runs for the full timeout unless a byte comes or the
    // device is lost.
    if (FCom->bytesAvailable() == 0 && !WaitForInput(timeoutMs, nullptr))
        return false;
    char c = 0;
    if (!FCom->getChar(&c)) {
        CheckDeviceLoss();
        return false;
    }
    byte = quint8(c);
    return true;
}

QByteArray TSerialBusPort::ReadString()
{
    // BytesWaiting may close the port; returning here keeps FCom from being used after it is
    // reset.
    if (BytesWaiting() == 0)
        return {};
    return FCom->readAll();
}

bool TSerialBusPort::PutString(const QByteArray &bytes)
{
    if (!FOpened || bytes.isEmpty())
        return true;
    // A short write is treated as device loss.
    if (FCom->write(bytes) != bytes.size()) {
        Close();
        return true;
    }
    const quint32 start = GetTickCount();
    // The whole drain shares one WriteWaitMs budget: after 400 ms the next wait gets 600. When
    // waitForBytesWritten fails without a loss error, the loop retries until the budget runs out.
    while (FCom->bytesToWrite() > 0) {
        const quint32 waited = TickDiff(start);
        // A driver that takes nothing for a second is as good as gone.
        if (waited >= quint32(WriteWaitMs) || (!FCom->waitForBytesWritten(WriteWaitMs - int(waited)) && !CheckDeviceLoss())) {
            Close();
            return true;
        }
    }
    return true;
}

qint32 TSerialBusPort::ActualBaud() const
{
#ifdef Q_OS_LINUX
    // -1 while closed; otherwise the value comes from ReadBackBaudRate on the open descriptor.
    return FOpened ? ReadBackBaudRate(int(FCom->handle())) : -1;
#else
    return -1;
#endif
}
