// The bus over a network serial server on the loopback address: the simulated door station
// on a pseudo-terminal, served raw by socat or with Telnet COM port control by ser2net, and
// a bus thread on tcp:// or rfc2217://. Skipped when the server program is not installed.

#include "busthreadfixture.h"
#include "support/loopbackserver.h"

#include "bus/linuxbaudrate.h"
#include "bus/networkbusport.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/readall.h"

#include <fcntl.h>
#include <termios.h>

#include <thread>

using namespace BusThreadTest;
using LoopbackServer::TKind;

// Lets TKind serve as a QTest data column.
Q_DECLARE_METATYPE(LoopbackServer::TKind)

namespace {
// Sample cards put into the station; a backup must return all of them.
constexpr int Cards = 1000;
// Upper bound in ms on the wait for the bus thread to find the station.
constexpr int LinkWaitMs = 10000;

TBusPortChoice ChoiceFor(TKind kind, quint16 port)
{
    return NetworkPortChoice(kind == TKind::RawTcp ? TBusPortKind::Tcp : TBusPortKind::Rfc2217,
                             QStringLiteral("127.0.0.1"), port);
}

// A server of our own making on the loopback address: takes one connection, sends its
// canned bytes and keeps the connection open until it goes.
class TCannedServer
{
public:
    // The zeroed address leaves port 0, so bind takes a free port and getsockname reads back which
    // one. The thread accepts one connection and writes the answer once. An empty answer writes
    // nothing and leaves the connection silent.
    explicit TCannedServer(QByteArray answer) : FAnswer(std::move(answer))
    {
        FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(FListen, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(FListen, 1);
        ::getsockname(FListen, reinterpret_cast<sockaddr *>(&address), &length);
        FPort = ntohs(address.sin_port);
        FThread = std::thread([this] {
            FClient = ::accept(FListen, nullptr, nullptr);
            if (FClient >= 0 && !FAnswer.isEmpty())
                (void)::write(FClient, FAnswer.constData(), size_t(FAnswer.size()));
        });
    }
    // Shutting down the listening socket first lets an accept still blocked with no client return,
    // so join does not hang. The client socket is closed only after join, once the thread can no
    // longer write to it.
    ~TCannedServer()
    {
        ::shutdown(FListen, SHUT_RDWR);
        FThread.join();
        if (FClient >= 0)
            ::close(FClient);
        ::close(FListen);
    }
    quint16 Port() const { return FPort; }

private:
    QByteArray FAnswer;
    int FListen = -1;
    int FClient = -1;
    quint16 FPort = 0;
    std::thread FThread;
};

// Values above 127 wrap into char, so 0xFF goes in as the byte 0xFF.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}
}

class TestNetworkBusPort : public TBusThreadFixture
{
    Q_OBJECT

    std::unique_ptr<LoopbackServer::TServer> FServer;

    // The server in front of the station, and a bus thread linked through it.
    void StartBehindServer(TKind kind)
    {
        // Skips when the server program is missing. Otherwise the server is put in front of the
        // station's pseudo-terminal on a free port, and the bus thread is aimed at it at 9615
        // baud.
        FServer = std::make_unique<LoopbackServer::TServer>(kind);
        if (FServer->Program().isEmpty())
            QSKIP(kind == TKind::RawTcp ? "socat is not installed (scripts/install-deps.sh installs it)"
                                        : "ser2net is not installed (scripts/install-deps.sh installs it)");
        QVERIFY2(FServer->Start(FSim->SlavePath(), LoopbackServer::FreePort()), qPrintable(FServer->Output()));
        FThread = std::make_unique<TRS485CommThread>(FPortFolder.path(), FLink->Channel());
        FThread->SetPort(ChoiceFor(kind, FServer->Port()));
        FThread->SetBaud(9615);
        FThread->SetNewDeviceReceiver(&FReceiver);
        FLink->SetThread(FThread.get());
        FThread->start();
        // The setup is done only once the station is linked and its one reply has reached the
        // receiver.
        QUICK_TRY_VERIFY_WITH_TIMEOUT(FThread->DeviceLinked(), LinkWaitMs);
        QUICK_TRY_COMPARE(FReceiver.Replies.size(), size_t(1));
    }

    static void AddKinds()
    {
        QTest::addColumn<TKind>("kind");
        QTest::newRow("tcp (socat)") << TKind::RawTcp;
        QTest::newRow("rfc2217 (ser2net)") << TKind::Rfc2217;
    }

private slots:
    void init() { SetUp(FrequentLinkChecks()); }
    void cleanup()
    {
        // The fixture is torn down before the server goes.
        TearDown();
        FServer.reset();
    }

    void linkUploadAndBackupGoThroughTheServer_data() { AddKinds(); }
    void linkUploadAndBackupGoThroughTheServer()
    {
        QFETCH(TKind, kind);
        FSim->EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, Cards); });
        StartBehindServer(kind);
        // The port status names the network port that was chosen, with no failure.
        QCOMPARE(FThread->PortStatus().Target.DeviceName, BusPortText(ChoiceFor(kind, FServer->Port())));
        QCOMPARE(FThread->PortStatus().Failure, TPortFailure::None);

        TDevice_VQL27X device;
        TNoProgress progress;
        TUploadResult upload;
        QVERIFY(ReadAll(*FLink, device, progress, upload));
        QVERIFY(upload.NameListRead);
        QCOMPARE(device.ProjectName, QString::fromLatin1(FSim->State().Lists.ProjectName));

        // The backup must return every card while the station still holds all of them.
        const std::optional<TDeviceCards> backup = ReadDeviceCards(*FLink, progress);
        QVERIFY(backup);
        QCOMPARE(backup->Cards.size(), size_t(Cards));
        QCOMPARE(FSim->State().Access.Cards.Count(), Cards);
    }

    void ffBytesPassBothWaysUnchanged_data() { AddKinds(); }
    void ffBytesPassBothWaysUnchanged()
    {
        QFETCH(TKind, kind);
        StartBehindServer(kind);
        // Out: a request whose payload carries 0xFF (the station takes the frame as it came).
        auto request = InfoRequest();
        // 0xFF is the Telnet IAC byte, so on the rfc2217 path these bytes have to cross the Telnet
        // layer and arrive as sent.
        request->CmdData.append(char(0xFF));
        request->CmdData.append(char(0xFF));
        TCmdExecuteResult result;
        Execute(*request, result);
        QUICK_TRY_VERIFY(!FramesWithCode(*FSim, 0x31).isEmpty());
        QVERIFY(FramesWithCode(*FSim, 0x31).first().Payload.endsWith(Bytes({0xFF, 0xFF})));
        // In: a trace record whose data carries 0xFF.
        FThread->SetTracing(true);
        // The record's data carries three 0xFF bytes, and TransData shows them as hex text.
        FSim->EmitTraceRecord({'0', 0x00, 0x01, 0x31, Bytes({0xFF, 0x41, 0xFF, 0xFF})});
        QUICK_TRY_VERIFY2(!PendingTraceRecordsEmpty(), qPrintable(Log().join(u' ')));
        const TTraceRecordList records = FLink->TakeTraceRecords();
        QCOMPARE(records.size(), size_t(1));
        QVERIFY2(records.front()->TransData.contains(QStringLiteral("FF41FFFF")), qPrintable(records.front()->TransData));
    }

    void theServerSetsTheLineTo9615Baud8N1()
    {
        StartBehindServer(TKind::Rfc2217);
        // What the server did to the device: read back from the pseudo-terminal it holds.
        const int fd = ::open(QFile::encodeName(FSim->SlavePath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        termios line{};
        QCOMPARE(::tcgetattr(fd, &line), 0);
        // 9615 is not one of the termios speed constants, so it is read back through
        // ReadBackBaudRate.
        const qint32 baud = ReadBackBaudRate(fd);
        ::close(fd);
        QCOMPARE(baud, 9615);
        // 8 data bits, no parity, one stop bit.
        QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(line.c_cflag & PARENB, tcflag_t(0));
        QCOMPARE(line.c_cflag & CSTOPB, tcflag_t(0));
    }

    void aServerGoneMidBackupIsALostPortAndTheLinkIsFoundAgain_data() { AddKinds(); }
    void aServerGoneMidBackupIsALostPortAndTheLinkIsFoundAgain()
    {
        QFETCH(TKind, kind);
        FSim->EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, Cards); });
        FSim->SetWireSpeed(true);
        StartBehindServer(kind);
        // The backup runs on its own thread and returns the failure key it ended with, or an empty
        // string when it finished.
        auto backup = std::async(std::launch::async, [link = FLink.get()] {
            TNoProgress progress;
            try {
                ReadDeviceCards(*link, progress);
            } catch (const EOperationFailure &failure) {
                return failure.Key();
            }
            return QString();
        });
        // At least three 0xC1 frames show the backup is under way before the server is stopped.
        QUICK_TRY_VERIFY(FramesWithCode(*FSim, 0xC1).size() >= 3);
        FServer->Stop();
        QUICK_TRY_VERIFY(!FThread->Connected());
        // The next pass of the bus thread forgets the link.
        QUICK_TRY_VERIFY(!FThread->DeviceLinked());
        // Only the operation's time-outs are left to wait for.
        FClock->SetRate(20);
        // At 20 times the clock rate, the operation's time-outs run out within the 20 s wait.
        QUICK_TRY_VERIFY_WITH_TIMEOUT(backup.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready, 20000);
        QCOMPARE(backup.get(), QStringLiteral("APP_UploadFail"));
        FClock->SetRate(1);
        QVERIFY(!FThread->Connected());

        // Restarting on the same port lets the bus thread, still aimed at it, link again.
        QVERIFY2(FServer->Start(FSim->SlavePath(), FServer->Port()), qPrintable(FServer->Output()));
        QUICK_TRY_VERIFY_WITH_TIMEOUT(FThread->DeviceLinked(), LinkWaitMs);
        // A new link: the station's model is asked again.
        QUICK_TRY_COMPARE(FReceiver.Replies.size(), size_t(2));
    }

    void aRefusedConnectionIsTold()
    {
        // Nothing listens on a free port, so Open fails and the failure is Refused.
        TNetworkBusPort port(ChoiceFor(TKind::RawTcp, LoopbackServer::FreePort()), 9615);
        QVERIFY(!port.Open());
        QVERIFY(!port.Opened());
        QCOMPARE(port.LastFailure(), TPortFailure::Refused);
    }

    void refusedLineSettingsAreTold_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");
        using namespace Telnet;
        QTest::newRow("rounded to 9600")
            << Bytes({IAC, DO, OptComPort, IAC, SB, OptComPort, 101, 0, 0, 0x25, 0x80, IAC, SE, IAC, SB, OptComPort,
                      102, 8, IAC, SE, IAC, SB, OptComPort, 103, 1, IAC, SE, IAC, SB, OptComPort, 104, 1, IAC, SE})
            << QStringLiteral("baud rate 9600 instead of 9615");
        // The server refuses the COM port option, so the line cannot be set.
        QTest::newRow("option refused") << Bytes({IAC, DONT, OptComPort})
                                        << QStringLiteral("the server does not let the line be set");
        // The server accepts the connection but sends nothing back.
        QTest::newRow("no Telnet at all") << QByteArray() << QStringLiteral("the server did not answer the line settings");
    }

    void refusedLineSettingsAreTold()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, text);
        TCannedServer server(answer);
        TNetworkBusPort port(ChoiceFor(TKind::Rfc2217, server.Port()), 9615);
        // The port works all the same, on the line the server has.
        QVERIFY(port.Open());
        // The refusal is kept as the last failure, with the wording from the data row, even though
        // Open succeeded.
        QCOMPARE(port.LastFailure(), TPortFailure::LineSettingsRefused);
        QCOMPARE(port.LastErrorText(), text);
        port.Close();
    }
};

QTEST_GUILESS_MAIN(TestNetworkBusPort)
#include "tst_networkbusport.moc"
