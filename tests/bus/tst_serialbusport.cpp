/*
 * Tests the serial port class against pseudo-terminals rather than real adapters. TPtyMaster opens
 * the controlling end, LinkPort points a COMn link in a temporary folder at its other end, and
 * OpenPort has TSerialBusPort open that link by number at 9615 baud. The slots check line settings
 * as the driver holds them, bytes in both directions, bounded waits, a closed port, hang-up and
 * reopening, a vanished link, the reasons an open fails, single use of a device, and how port
 * numbers and port lists are resolved. Each slot that links a port uses its own number in the one
 * shared folder.
 */
#include "bus/comportresolver.h"
#include "bus/linuxbaudrate.h"
#include "bus/serialbusport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

// The controlling side of a pseudo-terminal: the port under test opens its other end.
class TPtyMaster
{
public:
    TPtyMaster()
    {
        FFd = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The calls short-circuit, so grantpt and unlockpt run only on a valid descriptor, and the
        // slave path is set only when all three succeed; otherwise it stays empty.
        if (FFd >= 0 && ::grantpt(FFd) == 0 && ::unlockpt(FFd) == 0)
            FSlavePath = QString::fromLocal8Bit(::ptsname(FFd));
    }
    ~TPtyMaster() { HangUp(); }
    QString SlavePath() const { return FSlavePath; }
    // A failed QCOMPARE_EQ here returns from Write only, but it still marks the running test as
    // failed.
    void Write(const QByteArray &bytes) { QCOMPARE_EQ(::write(FFd, bytes.constData(), bytes.size()), bytes.size()); }
    // Up to count bytes, each chunk waited for at most a second.
    QByteArray Read(int count)
    {
        QByteArray bytes;
        // Each pass waits up to a second for input and reads at most the bytes still wanted, up to
        // 64. With count 100 and 70 bytes queued it reads 64, then 6, then waits one more second
        // and returns the 70. A time-out, a hang-up without POLLIN, or a read of zero or less ends
        // the loop early.
        while (bytes.size() < count) {
            pollfd in{FFd, POLLIN, 0};
            if (::poll(&in, 1, 1000) <= 0 || !(in.revents & POLLIN))
                break;
            char buffer[64];
            const auto n = ::read(FFd, buffer, qMin<int>(count - bytes.size(), sizeof buffer));
            if (n <= 0)
                break;
            bytes.append(buffer, n);
        }
        return bytes;
    }
    void HangUp()
    {
        // FFd is reset to -1, so an explicit HangUp followed by the destructor closes the
        // descriptor only once. Closing the master is what the port under test sees as its device
        // hanging up.
        if (FFd >= 0)
            ::close(FFd);
        FFd = -1;
    }

private:
    int FFd = -1;
    QString FSlavePath;
};

// The temporary folder lives as long as the test object, so every slot shares it.
class TestMy485Comm : public QObject
{
    Q_OBJECT

    QTemporaryDir FPortFolder;

    // Points <port folder>/COMn at the pseudo-terminal, as the scripts do for a real adapter.
    void LinkPort(int n, const TPtyMaster &pty)
    {
        const QString link = QDir(FPortFolder.path()).filePath(QStringLiteral("COM%1").arg(n));
        // Any earlier link of the same name is removed first, because QFile::link refuses to
        // replace an existing name.
        QFile::remove(link);
        QVERIFY(QFile::link(pty.SlavePath(), link));
    }

    void OpenPort(TSerialBusPort &port, int n)
    {
        port.SetPortFolder(FPortFolder.path());
        port.SetComPort(quint8(n));
        // 9615 is not one of the fixed termios rates, so the tests cover the port's handling of an
        // odd rate.
        port.SetBaud(9615);
        QVERIFY2(port.Open(), qPrintable(port.LastErrorText()));
    }

private slots:
    void theDriverHoldsTheOddBaudRateAnd8N1()
    {
        TPtyMaster pty;
        LinkPort(1, pty);
        TSerialBusPort port;
        OpenPort(port, 1);
        QCOMPARE(port.ActualBaud(), 9615);

        // A second descriptor sees the settings the driver keeps, not our own copy.
        const int fd = ::open(QFile::encodeName(pty.SlavePath()).constData(), O_RDWR | O_NOCTTY);
        QVERIFY(fd >= 0);
        // This reads the rate back through a descriptor of its own, so the value comes from the
        // driver and not from the port object.
        QCOMPARE(ReadBackBaudRate(fd), 9615);
        termios settings{};
        QCOMPARE(::tcgetattr(fd, &settings), 0);
        ::close(fd);
        // CSIZE masks the character-size bits: CS8 means 8 data bits, and PARENB and CSTOPB both
        // clear means no parity and one stop bit.
        QCOMPARE(settings.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(settings.c_cflag & (PARENB | CSTOPB), tcflag_t(0));
    }

    void bytesTravelBothWays()
    {
        TPtyMaster pty;
        LinkPort(2, pty);
        TSerialBusPort port;
        OpenPort(port, 2);
        QVERIFY(!port.Open()); // already open: refused, and the port keeps working
        QVERIFY(port.Opened());

        QVERIFY(!port.CharReady());
        pty.Write(QByteArray("\x0A\x02\x03", 3));
        // The bytes reach the slave asynchronously, so QTRY_VERIFY polls until they arrive instead
        // of checking once.
        QTRY_VERIFY(port.CharReady());
        QCOMPARE(port.ReadChar(), quint8(0x0A));
        // ReadChar has taken the first byte; ReadString returns the two bytes left behind it.
        QCOMPARE(port.ReadString(), QByteArray("\x02\x03", 2));

        QVERIFY(port.PutString(QByteArray("\x02\xB1\x30\x31\x30\x44\x03", 7)));
        QCOMPARE(pty.Read(7), QByteArray("\x02\xB1\x30\x31\x30\x44\x03", 7));
    }

    void readCharWaitIsBounded()
    {
        TPtyMaster pty;
        LinkPort(3, pty);
        TSerialBusPort port;
        OpenPort(port, 3);
        QElapsedTimer timer;
        timer.start();
        // With nothing sent, ReadChar gives 0 once its 30 ms wait ends. The bound of 25 ms shows
        // that it really waited.
        QCOMPARE(port.ReadChar(30), quint8(0));
        QVERIFY(timer.elapsed() >= 25);
        QVERIFY(port.Opened());
    }

    void closedPortReadsAndWritesNothing()
    {
        TSerialBusPort port;
        // On a closed port PutString still returns true, while every read gives nothing and
        // ActualBaud gives -1.
        QVERIFY(port.PutString("\x0A"));
        QCOMPARE(port.ReadChar(10), quint8(0));
        QVERIFY(!port.CharReady());
        QVERIFY(port.ReadString().isEmpty());
        QCOMPARE(port.ActualBaud(), -1);
        port.Close();
        QVERIFY(!port.Opened());
    }

    void hangUpClosesThePortAndAReturningDeviceOpensAgain()
    {
        auto pty = std::make_unique<TPtyMaster>();
        LinkPort(4, *pty);
        TSerialBusPort port;
        OpenPort(port, 4);
        pty->HangUp();
        // The port notices the hang-up only through its own calls, so this polls CharReady until
        // both it and Opened report false.
        QTRY_VERIFY(!(port.CharReady() || port.Opened()));
        QVERIFY(!port.Opened());
        QVERIFY(port.PutString("\x0A"));

        // The new master has a new slave path; LinkPort re-points COM4 at it, so opening by number
        // again reaches the new device.
        pty = std::make_unique<TPtyMaster>(); // the adapter is plugged in again
        LinkPort(4, *pty);
        QVERIFY2(port.Open(), qPrintable(port.LastErrorText()));
        pty->Write("\x0B");
        QCOMPARE(port.ReadChar(), quint8(0x0B));
    }

    void vanishedDeviceFileClosesAnIdlePort()
    {
        TPtyMaster pty;
        LinkPort(5, pty);
        TSerialBusPort port;
        OpenPort(port, 5);
        QVERIFY(QFile::remove(QDir(FPortFolder.path()).filePath("COM5")));
        // Deleting the link is noticed while the port waits for input; the loop waits until
        // WaitForInput reports nothing and the port has closed.
        QTRY_VERIFY(!(port.WaitForInput(20, nullptr) || port.Opened()));
    }

    void openFailuresSayWhy()
    {
        TSerialBusPort port;
        port.SetPortFolder(FPortFolder.path());
        port.SetBaud(9615);
        port.SetComPort(0);
        QVERIFY(!port.Open());
        QCOMPARE(port.LastFailure(), TPortFailure::NoDevice);

        QVERIFY(!port.OpenDevice(QDir(FPortFolder.path()).filePath("missing")));
        QCOMPARE(port.LastFailure(), TPortFailure::NoDevice);

        TPtyMaster pty;
        LinkPort(6, pty);
        TSerialBusPort holder;
        OpenPort(holder, 6);
        port.SetComPort(6);
        QVERIFY(!port.Open());
        // A second open of a device already held is Busy for root or for a user allowed to read
        // and write the node; anyone else is stopped earlier, with NoPermission.
        QCOMPARE(port.LastFailure(), geteuid() == 0 || ::access(QFile::encodeName(pty.SlavePath()), R_OK | W_OK) == 0
                                         ? TPortFailure::Busy
                                         : TPortFailure::NoPermission);
        QVERIFY(!port.LastErrorText().isEmpty());
    }

    // One program per adapter, whatever name each gives it (a COMn link, the device path) and
    // whoever runs it: root passes the kernel's exclusive mode, not the lock on the node.
    void aDeviceIsKeptToOneProgramWhateverItIsCalled()
    {
        TPtyMaster pty;
        LinkPort(7, pty);
        {
            TSerialBusPort holder;
            OpenPort(holder, 7);
            TSerialBusPort byPath;
            byPath.SetBaud(9615);
            // The holder opened through the COM7 link and byPath uses the device path, yet the two
            // still collide.
            QVERIFY(!byPath.OpenDevice(pty.SlavePath()));
            QCOMPARE(byPath.LastFailure(), TPortFailure::Busy);
        }
        // Another program that takes the lock on the node alone, without a lock file.
        const int other = ::open(QFile::encodeName(pty.SlavePath()).constData(), O_RDWR | O_NOCTTY);
        QVERIFY(other >= 0);
        // LOCK_NB makes flock fail at once instead of blocking if the node is already locked.
        QCOMPARE(::flock(other, LOCK_EX | LOCK_NB), 0);
        TSerialBusPort port;
        port.SetPortFolder(FPortFolder.path());
        port.SetComPort(7);
        port.SetBaud(9615);
        QVERIFY(!port.Open());
        QCOMPARE(port.LastFailure(), TPortFailure::Busy);
        ::close(other);
        // The holder went out of scope at the end of the block, so once the other descriptor is
        // closed the device is free again.
        QVERIFY2(port.Open(), qPrintable(port.LastErrorText()));
    }

    void portNumbersResolveToTheLinkFirst()
    {
        TPtyMaster pty;
        LinkPort(12, pty);
        // A COMn link in the port folder is taken before any port of the machine.
        const TComPortTarget target = ResolveComPort(12, FPortFolder.path());
        QCOMPARE(target.Source, TComPortSource::PortLink);
        QCOMPARE(target.DeviceName, QDir(FPortFolder.path()).filePath("COM12"));
        QCOMPARE(ResolveComPort(0, FPortFolder.path()).Source, TComPortSource::None);
        // Without a link the number counts the machine's own ports; a container has none
        // beyond the few it may list, so a high number names nothing.
        QCOMPARE(ResolveComPort(1000, FPortFolder.path()).Source, TComPortSource::None);
    }

    void adaptersAreNumberedBeforeOnBoardPorts()
    {
        std::vector<TSerialPortEntry> ports = {
            {"/dev/ttyS0", "ttyS0", {}, false},      {"/dev/ttyUSB10", "ttyUSB10", {}, true},
            {"/dev/ttyS1", "ttyS1", {}, false},      {"/dev/ttyACM0", "ttyACM0", {}, false},
            {"/dev/ttyUSB2", "ttyUSB2", {}, true},
        };
        SortSerialPorts(ports);
        QStringList order;
        for (const auto &port : ports)
            order << port.PortName;
        // The numbers are compared as numbers: ttyUSB2 comes before ttyUSB10, where a plain text
        // sort would put ttyUSB10 first.
        QCOMPARE(order, QStringList({"ttyACM0", "ttyUSB2", "ttyUSB10", "ttyS0", "ttyS1"}));
    }
};

QTEST_GUILESS_MAIN(TestMy485Comm)
#include "tst_serialbusport.moc"
