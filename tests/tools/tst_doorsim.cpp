// The door-station simulator driven over its real pty with plain reads and writes. The
// PC's frames and the expected answers are written out byte by byte.

#include "doorstationsim.h"
#include "simcontrol.h"
#include "simnamerecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Turns the hex pairs of a literal into bytes, so that frames read as written byte by byte.
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

const QByteArray DeviceAck = Hex("02B03031304303");
const QByteArray PcAck = Hex("02B13031304403");
const QByteArray DeviceInfoRequest = Hex("0231303130C403");
const QByteArray ModelRequest = Hex("0237303130CA03");
const QByteArray ModelReply = Hex("023730413056514C323758202020203E03"); // version "0", "VQL27X

// Checksum as the test computes it: bytes summed modulo 256, then lifted by 0x30 when the sum lies
// below 0x30. For example, bytes summing to 0x12A give 0x2A, which is below the lift, so the
// result is 0x5A; a sum of 0x4A stays 0x4A.
quint8 LiftedSum(const QByteArray &bytes)
{
    // A quint8 wraps on its own, so overflow is the intended modulo 256.
    quint8 sum = 0;
    for (char byte : bytes)
        sum = quint8(sum + quint8(byte));
    return sum < 0x30 ? quint8(sum + 0x30) : sum;
}

// A device frame as ReadDeviceFrame collected it; both arrays stay short or empty when the line
// went quiet in the middle of a frame.
struct TWireFrame
{
    QByteArray Raw;     // as on the wire
    QByteArray Payload; // escapes removed
    // The second byte on the wire is the frame's code; a frame shorter than two bytes reports 0,
    // which matches no code the tests expect.
    quint8 Code() const { return Raw.size() > 1 ? quint8(Raw[1]) : 0; }
};

// Opens the simulator's link as the PC's side of a plain tty and returns the descriptor, or the
// negative result of open.
int OpenRaw(const QString &path)
{
    // O_NOCTTY keeps the pty from becoming the test process's controlling terminal.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fd;
    termios settings{};
    tcgetattr(fd, &settings);
    // Raw mode stops the line discipline from echoing, translating or buffering bytes by line, so
    // each byte read is exactly a byte the simulator wrote.
    cfmakeraw(&settings);
    cfsetspeed(&settings, B9600);
    tcsetattr(fd, TCSANOW, &settings);
    return fd;
}

// Up to count bytes, waiting at most timeoutMs for each.
QByteArray ReadBytes(int fd, int count, int timeoutMs = 1000)
{
    // Each pass waits for input, then reads at most what is still missing, capped at the buffer; a
    // time-out, an error or a hang-up without data ends the loop and returns what came so far.
    QByteArray bytes;
    while (bytes.size() < count) {
        pollfd in{fd, POLLIN, 0};
        // POLLHUP without POLLIN also ends the loop, so a closed link gives a short result rather
        // than blocking.
        if (::poll(&in, 1, timeoutMs) <= 0 || !(in.revents & POLLIN))
            break;
        char buffer[512];
        const ssize_t got = ::read(fd, buffer, size_t(qMin<qsizetype>(count - bytes.size(), sizeof buffer)));
        if (got <= 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

// Whatever arrives until the line has been quiet for quietMs.
QByteArray ReadUntilQuiet(int fd, int quietMs)
{
    // Each call reads up to 512 bytes; only a call that sees nothing for quietMs ends the loop, so
    // the total wait grows with the traffic.
    QByteArray bytes;
    for (QByteArray more; !(more = ReadBytes(fd, 512, quietMs)).isEmpty();)
        bytes += more;
    return bytes;
}

// One device frame; the length field says how many payload bytes follow, each 0x02 and
// 0x03 of them doubled.
TWireFrame ReadDeviceFrame(int fd, int timeoutMs = 1000)
{
    // Reads the start, code and two length bytes first; fewer than four means no frame came, and
    // the partial bytes are returned as they are.
    TWireFrame frame;
    frame.Raw = ReadBytes(fd, 4, timeoutMs);
    if (frame.Raw.size() < 4)
        return frame;
    // Each length byte less 0x30 holds two decimal digits, one per nibble: high digits give
    // thousands and hundreds, low digits tens and units. For example, length bytes 0x30 and 0x42
    // give high 0 and low 0x12, so the length is 1*10 + 2 = 12 payload bytes.
    const int high = quint8(frame.Raw[2]) - 0x30;
    const int low = quint8(frame.Raw[3]) - 0x30;
    const int length = (high >> 4) * 1000 + (high & 15) * 100 + (low >> 4) * 10 + (low & 15);
    // Payload bytes come one at a time so that escapes can be told apart: the first copy of a
    // doubled 0x02 or 0x03 counts toward the length, and its twin goes to Raw only.
    while (frame.Payload.size() < length) {
        const QByteArray byte = ReadBytes(fd, 1, timeoutMs);
        if (byte.isEmpty())
            return frame;
        frame.Raw += byte;
        frame.Payload += byte;
        if (byte[0] == '\x02' || byte[0] == '\x03')
            frame.Raw += ReadBytes(fd, 1, timeoutMs);
    }
    // The checksum byte and the end byte close the frame; they go to Raw but not to Payload.
    frame.Raw += ReadBytes(fd, 2, timeoutMs);
    return frame;
}

}

// Each test gets its own temporary folder, simulator and raw descriptor from init, and cleanup
// undoes them in the reverse order.
class TestDoorSim : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TDoorStationSim> FSim;
    // The PC's side of the link; -1 when nothing is open.
    int FFd = -1;

    // A name of its own: the PC's serial port locks ports by name.
    QString Link() const { return FDir->filePath(QStringLiteral("ttyDoorSim%1").arg(QCoreApplication::applicationPid())); }

    // Fails the test when the write to the pty is short.
    void Send(const QByteArray &bytes) { QCOMPARE(::write(FFd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size())); }

    // Sends a command and returns its acknowledgement followed by the reply frame (which
    // is then acknowledged), or the acknowledgement alone for a command without reply.
    QByteArray Exchange(const QByteArray &request, bool hasReply)
    {
        // The acknowledgement is read by its fixed length; no check of its bytes is made here, so
        // callers compare the whole answer.
        Send(request);
        QByteArray answer = ReadBytes(FFd, DeviceAck.size());
        if (hasReply) {
            answer += ReadDeviceFrame(FFd).Raw;
            // Acknowledging at once keeps the simulator from repeating the reply into the next
            // exchange.
            Send(PcAck);
        }
        return answer;
    }

    // The reply frame to a request, acknowledged; empty when the request was not acknowledged.
    TWireFrame Ask(const QByteArray &request)
    {
        // Without the acknowledgement the reply is not read, and the empty frame reports code 0,
        // so the caller's code check fails.
        Send(request);
        if (ReadBytes(FFd, DeviceAck.size()) != DeviceAck)
            return {};
        const TWireFrame reply = ReadDeviceFrame(FFd);
        Send(PcAck);
        return reply;
    }

private slots:
    // Version '0' is the default layout; tests that need the other layout set it themselves before
    // sending.
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        FSim = std::make_unique<TDoorStationSim>();
        FSim->SetParamVer('0');
        // Long enough that no repeat slips in between reading a reply and acknowledging it.
        FSim->SetReplyRepeat(5000, TDoorStationSim::DefaultReplySends);
        // The simulator publishes its pty as a symlink at Link(); the check confirms the link
        // points at the pty it reports.
        QVERIFY2(FSim->Start(Link()), qPrintable(FSim->ErrorString()));
        QCOMPARE(QFile::symLinkTarget(Link()), FSim->SlavePath());
        FFd = OpenRaw(Link());
        QVERIFY(FFd >= 0);
    }

    // The descriptor is closed before the simulator goes, and the symlink must be gone once the
    // simulator is destroyed.
    void cleanup()
    {
        if (FFd >= 0)
            ::close(FFd);
        FFd = -1;
        FSim.reset();
        QVERIFY(!QFileInfo(Link()).isSymLink());
        FDir.reset();
    }

    // Two sends at the default wait: the device-information reply comes once, is repeated once
    // while unacknowledged, and then stops after the PC's acknowledgement.
    void linkPollAndDeviceInformationWithRepeatUntilAcknowledged()
    {
        FSim->SetParamVer('1');
        FSim->SetReplyRepeat(TDoorStationSim::DefaultReplyAckWaitMs, 2);
        // A link poll is a single byte outside framing, answered by a single byte.
        Send(Hex("0A"));
        QCOMPARE(ReadBytes(FFd, 1), Hex("0B"));

        Send(DeviceInfoRequest);
        QCOMPARE(ReadBytes(FFd, DeviceAck.size()), DeviceAck);
        const TWireFrame reply = ReadDeviceFrame(FFd);
        QCOMPARE(reply.Code(), quint8(0x31));
        // With parameter version '1' the device information payload is 58 bytes long.
        QCOMPARE(reply.Payload.size(), 58);
        QCOMPARE(reply.Payload.left(13), Hex("313060A1A13070315033313031"));
        QCOMPARE(reply.Payload.mid(36, 10), QByteArray("VQL27X    "));
        // A voltage is an 11-bit count: the low 3 bits of one byte above the low 7 bits of the
        // next, scaled by 57/2048 and raised by a base. For 15.0 V at base 4.4, the count is about
        // 10.6 * 2048 / 57, so about 381, that is 2 * 128 + 125.
        const auto volts = [&](int offset, double base) {
            return ((quint8(reply.Payload[offset]) & 7) * 128 + (quint8(reply.Payload[offset + 1]) & 0x7F)) * 57.0 / 2048 + base;
        };
        QVERIFY(qAbs(volts(54, 4.4) - 15.0) < 0.02);
        QVERIFY(qAbs(volts(56, 5.3) - 12.5) < 0.02);
        // The default supply voltages need escaping; the checksum covers the bytes as sent.
        QVERIFY(reply.Raw.size() > reply.Payload.size() + 6);
        // The checksum is compared over every byte before it as sent, header and doubled bytes
        // included.
        QCOMPARE(quint8(reply.Raw.at(reply.Raw.size() - 2)), LiftedSum(reply.Raw.chopped(2)));
        QCOMPARE(reply.Raw.back(), '\x03');

        // Not acknowledged: the very same frame comes again.
        QCOMPARE(ReadDeviceFrame(FFd).Raw, reply.Raw);
        Send(PcAck);
        // Quiet for twice the wait shows that no third send follows the acknowledgement.
        QCOMPARE(ReadUntilQuiet(FFd, 2 * TDoorStationSim::DefaultReplyAckWaitMs), QByteArray());

        const TSimCounters counters = FSim->Counters();
        QCOMPARE(counters.LinkPolls, 1);
        QCOMPARE(counters.ReplyRepeats, 1);
        QCOMPARE(counters.PcAcks, 1);
        // The simulator records what the PC sent: the request with its payload and the later
        // acknowledgement frame, in order of arrival by tick.
        const QList<TSimReceivedFrame> frames = FSim->ReceivedFrames();
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[0].Code, quint8(0x31));
        QCOMPARE(frames[0].Payload, QByteArray("0"));
        QVERIFY(frames[0].Acknowledged);
        QCOMPARE(frames[1].Code, quint8(0xB1));
        QVERIFY(frames[1].Tick >= frames[0].Tick);
    }

    // With the default of three sends, the reply goes out three times unacknowledged and then
    // stops; the counter counts two repeats, not three sends.
    void unacknowledgedReplyIsSentThreeTimesAtMost()
    {
        FSim->SetReplyRepeat(TDoorStationSim::DefaultReplyAckWaitMs, TDoorStationSim::DefaultReplySends);
        Send(ModelRequest);
        QCOMPARE(ReadBytes(FFd, DeviceAck.size()), DeviceAck);
        // All three copies are read in one call; they must be byte-identical.
        QCOMPARE(ReadBytes(FFd, 3 * ModelReply.size()), ModelReply + ModelReply + ModelReply);
        QCOMPARE(ReadUntilQuiet(FFd, 2 * TDoorStationSim::DefaultReplyAckWaitMs), QByteArray());
        QCOMPARE(FSim->Counters().ReplyRepeats, 2);
    }

    // Escaped bytes in both directions: the PC's 33 doubles the 0x02 of the device name;
    // the 36 reply doubles it too and sums the escaped bytes.
    void deviceFramesSumTheEscapedBytes_data()
    {
        // Each row holds a write frame and the exact reply frame to the following read, checksum
        // included.
        QTest::addColumn<QByteArray>("write");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("codec example") << Hex("0233303430310202413D03") << Hex("0236303430310202414203");
        QTest::newRow("sum at the lift") << Hex("0233303430310202305C03") << Hex("0236303430310202303103");
    }
    void deviceFramesSumTheEscapedBytes()
    {
        QFETCH(QByteArray, write);
        QFETCH(QByteArray, reply);
        // The write draws only the acknowledgement; the same read request then returns that row's
        // reply, compared byte for byte.
        QCOMPARE(Exchange(write, false), DeviceAck);
        QCOMPARE(Exchange(Hex("023630343031A1A13F03"), true), DeviceAck + reply);
    }

    // Each row writes a setting, then reads it back with its own request and checks the start of
    // the reply payload.
    void writesReadBack_data()
    {
        QTest::addColumn<QByteArray>("write");
        QTest::addColumn<bool>("writeHasReply");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QByteArray>("payloadStart");
        QTest::newRow("basic parameters")
            << Hex("02303044303060A1A13070315033313031A15F03") << false << DeviceInfoRequest
            << Hex("303060A1A13070315033313031");
        QTest::newRow("advanced parameters with language")
            << Hex("0240306631A131A1A1323A31303132A1453644393530343332313132333435363738313837363532F603")
            << false << Hex("0239303130CC03")
            << Hex("30A131A1A1323A31303132A130323433323131323334353637383138373635303030303030303030303030");
        QTest::newRow("name-list entry")
            << Hex("0233306630333031353130312020202020536D6974682020202020202020202020202020203230377403")
            << false << Hex("02363034303330316003")
            << Hex("30333031353130312020202020536D697468202020202020202020202020202020323037");
        QTest::newRow("card with room 05") << Hex("02C730383031426486A83035CB03") << true
                                          << Hex("02C1303230308503") << Hex("303F30426486A83035");
        QTest::newRow("add master card") << Hex("02C5303530426486A83003") << true << Hex("02C03031305303")
                                        << Hex("30313030426486A846A7A245");
    }
    // Exchange acknowledges any reply to the write before the read is sent, so only the read's
    // reply is parsed as a frame.
    void writesReadBack()
    {
        QFETCH(QByteArray, write);
        QFETCH(bool, writeHasReply);
        QFETCH(QByteArray, read);
        QFETCH(QByteArray, payloadStart);
        const QByteArray written = Exchange(write, writeHasReply);
        QCOMPARE(written.left(DeviceAck.size()), DeviceAck);
        // For a write with reply, the two bytes after the acknowledgement and the reply's four
        // header bytes are the start of its payload.
        if (writeHasReply)
            QCOMPARE(written.mid(DeviceAck.size() + 4, 2), QByteArray("01"));
        const TWireFrame reply = Ask(read);
        // The reply carries the same code as the read request sent.
        QCOMPARE(reply.Code(), quint8(read[1]));
        QCOMPARE(reply.Payload.left(payloadStart.size()), payloadStart);
        // No payload the simulator received was counted as malformed, so the write was taken as a
        // whole.
        QCOMPARE(FSim->Counters().MalformedPayloads, 0);
    }

    // What the PC wrote into the name list, read in the layout of the station's version.
    void nameListRecordsDecodeInBothLayouts_data()
    {
        // The rows differ in record size and text encoding; the expected fields are compared by
        // column name through QTEST.
        QTest::addColumn<char>("paramVer");
        QTest::addColumn<QByteArray>("write");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("roomAddr");
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<QString>("ownerName");
        QTest::addColumn<int>("routerId");
        QTest::addColumn<int>("gatewayId");
        QTest::newRow("32 bytes, version 0")
            << '0' << Hex("0233306630333031353130312020202020536D6974682020202020202020202020202020203230377403")
            << 1 << 5 << "101     " << "Smith               " << 2 << 7;
        QTest::newRow("74 bytes of UTF-16, version 1")
            << '1'
            << Hex("023330A83133303230003000330030003100200020002000200020002000410042002000200020002000200020"
                   "002000200020002000200020002000200020002000200020003000300030003000310032006D03")
            << 2 << 3 << "01      " << "AB                  " << 0 << 12;
    }
    // Only number is fetched by hand, since it chooses the stored entry; the other columns are
    // checked by QTEST against the decoded record.
    void nameListRecordsDecodeInBothLayouts()
    {
        QFETCH(char, paramVer);
        QFETCH(QByteArray, write);
        QFETCH(int, number);
        // The station's version must be set before the write, so that the record is stored and
        // decoded in the layout the row was written for.
        FSim->SetParamVer(paramVer);
        QCOMPARE(Exchange(write, false), DeviceAck);
        // The stored record is decoded outside the serial path, with the same version the write
        // used.
        const auto entry = DoorSim::DecodeNameRecord(FSim->State().Lists.NameList[number], paramVer);
        QVERIFY(entry);
        QTEST(entry->RoomAddr, "roomAddr");
        QTEST(entry->UserCode, "userCode");
        QTEST(entry->OwnerName, "ownerName");
        QTEST(entry->RouterID, "routerId");
        QTEST(entry->GatewayID, "gatewayId");
    }

    // Voltages come back as the PC's diagnose formulas compute them; address 32 travels as 0.
    void monitorsReportOnlineStateAndVoltages()
    {
        // One online monitor, one offline, and address 32, which the simulator keeps at address 0.
        FSim->SetMonitor(5, true, 12.1, 11.8);
        FSim->SetMonitor(6, false);
        FSim->SetMonitor(32, true, 13, 12);
        const QByteArray diagnose = Ask(Hex("0297303230356003")).Payload;
        QCOMPARE(diagnose.left(2), QByteArray("05"));
        // A raw 11-bit count as in device information, then shifted, divided by five and lifted by
        // the formula the PC uses to compute it; each of the two voltages has its own shift and
        // lift.
        const auto volts = [&](int offset, double shift, double lift) {
            const double v = ((quint8(diagnose[offset]) & 7) * 128 + (quint8(diagnose[offset + 1]) & 0x7F)) * 57.0 / 2048;
            return (v - shift) / 5 + v + lift;
        };
        // A tolerance of 0.03 V covers the rounding to whole counts.
        QVERIFY(qAbs(volts(2, 18.2, 1.8) - 12.1) < 0.03);
        QVERIFY(qAbs(volts(4, 17.5, 1.7) - 11.8) < 0.03);
        QCOMPARE(Ask(Hex("0297303230366103")).Payload, Hex("303680808080"));
        QCOMPARE(Ask(Hex("0295303230305903")).Payload, QByteArray("000"));
        QCOMPARE(Ask(Hex("0295303230365F03")).Payload, QByteArray("061"));
    }

    // Cards keep their slots: a deleted card leaves a marked hole, empty slots follow.
    void deletedCardLeavesAHoleInItsFrame()
    {
        // The first exchange adds a card and the second deletes one; each answers with a two-byte
        // payload that the test compares.
        QCOMPARE(Ask(Hex("02C430443032303030313030426486A830C98A03")).Payload, QByteArray("01"));
        QCOMPARE(Ask(Hex("02C330363031303030314D03")).Payload, QByteArray("01"));
        // A card frame is a 3-byte head followed by fixed 6-byte slots; its slot count fixes the
        // length at 3 + 15 * 6 = 93 bytes.
        const QByteArray frame = Ask(Hex("02C1303230308503")).Payload;
        QCOMPARE(frame.left(3 + 3 * 6), Hex("303F30" "46A7A245FFFE" "426486A830C9" "46A7A245FFFF"));
        QCOMPARE(frame.size(), 3 + 15 * 6);
        QCOMPARE(Ask(Hex("02C03031305303")).Payload.left(4), Hex("30313031"));
    }

    // Reading with no card presented gives the no-card frame; after the control command presents a
    // card it is returned on every read until the next command clears it.
    void cardReaderRemembersTheLastCardUntilForgotten()
    {
        const QByteArray readCard = Hex("02C83031305B03");
        const QByteArray noCard = Hex("02C830353046A7A2453303");
        QCOMPARE(Exchange(readCard, true), DeviceAck + noCard);
        QVERIFY(DoorSim::RunControlCommand(*FSim, QStringLiteral("card 12345678")).Ok);
        QCOMPARE(Exchange(readCard, true), DeviceAck + Hex("02C8303530426486A83303"));
        // After this command the reader is back to the no-card answer.
        QCOMPARE(Exchange(Hex("02C93031305C03"), true), DeviceAck + Hex("02C9303230318E03"));
        QCOMPARE(Exchange(readCard, true), DeviceAck + noCard);
    }

    // Each fault changes what the PC gets back; one time-out's worth of silence where
    // nothing is to come.
    void faultsShapeTheAnswer_data()
    {
        // Each row switches one fault on by a control command and gives the exact answer expected,
        // or empty for silence.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("wrong code") << "fault wrong-code on" << ModelRequest
                                    << DeviceAck + Hex("023830413056514C323758202020203F03");
        QTest::newRow("bad checksum") << "fault bad-checksum on" << ModelRequest
                                      << DeviceAck + Hex("023730413056514C323758202020203F03");
        QTest::newRow("success code 0") << "fault fail-writes on" << Hex("02C93031305C03")
                                        << DeviceAck + Hex("02C9303230308D03");
        QTest::newRow("silent: no link answer") << "fault silent on" << Hex("0A") << QByteArray();
        QTest::newRow("silent: no frames") << "fault silent on" << ModelRequest << QByteArray();
        QTest::newRow("dropped acknowledgement") << "fault drop-acks 1" << ModelRequest << QByteArray();
    }
    // Silence is checked by 150 ms without a byte; a non-empty answer is read by its exact length,
    // so trailing repeats stay unread.
    void faultsShapeTheAnswer()
    {
        QFETCH(QString, fault);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, expected);
        QVERIFY(DoorSim::RunControlCommand(*FSim, fault).Ok);
        Send(request);
        if (expected.isEmpty())
            QCOMPARE(ReadUntilQuiet(FFd, 150), QByteArray());
        else
            QCOMPARE(ReadBytes(FFd, int(expected.size())), expected);
        // Acknowledges whatever reply may have been sent, so that no repeat reaches the final
        // exchange.
        Send(PcAck);
        QVERIFY(DoorSim::RunControlCommand(*FSim, QStringLiteral("fault none")).Ok);
        // Afterwards the station answers normally again.
        QCOMPARE(Exchange(ModelRequest, true), DeviceAck + ModelReply);
    }

    // Two dropped acknowledgements: the first two requests get no answer at all, the third is
    // answered normally, and all three are recorded.
    void droppedFramesAreRecordedUnacknowledged()
    {
        FSim->SetFaults(TSimFaults{.DropAcks = 2});
        for (int send = 0; send < 3; ++send) {
            Send(ModelRequest);
            if (send < 2)
                QCOMPARE(ReadUntilQuiet(FFd, 100), QByteArray());
        }
        QCOMPARE(ReadBytes(FFd, DeviceAck.size()), DeviceAck);
        QCOMPARE(ReadDeviceFrame(FFd).Code(), quint8(0x37));
        Send(PcAck);
        QList<TSimReceivedFrame> frames = FSim->ReceivedFrames();
        // Only frames with the request's code are kept, so the acknowledgement frame does not
        // count.
        frames.removeIf([](const TSimReceivedFrame &frame) { return frame.Code != 0x37; });
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames[0].Acknowledged, false);
        QCOMPARE(frames[1].Acknowledged, false);
        QCOMPARE(frames[2].Acknowledged, true);
        QVERIFY(frames[1].Tick >= frames[0].Tick && frames[2].Tick >= frames[1].Tick);
        // The drop count is used up by the two dropped frames.
        QCOMPARE(FSim->Faults().DropAcks, 0);
    }

    // The first frame differs from ModelRequest only in its checksum byte; sent back to back with
    // it, only the valid one draws an acknowledgement and a reply.
    void brokenPcFrameIsIgnored()
    {
        Send(Hex("0237303130CB03") + ModelRequest);
        QCOMPARE(ReadBytes(FFd, DeviceAck.size()), DeviceAck);
        QCOMPARE(ReadDeviceFrame(FFd).Code(), quint8(0x37));
        Send(PcAck);
        // One bad frame counted and one acknowledgement sent show that the broken frame was
        // dropped without an answer.
        QCOMPARE(FSim->Counters().BadFrames, 1);
        QCOMPARE(FSim->Counters().AcksSent, 1);
    }

    // A reply at the lift: voltage bytes 03 02 02 03 doubled on the wire, checksum 0x30 over
    // the escaped bytes; unescaped, the sum lies 10 lower and below the lift, so a
    // receiver that corrects the checksum after unescaping refuses it.
    void liftCrossingDeviceInformation()
    {
        // Version '1' gives the 58-byte information frame that carries the voltages.
        FSim->SetParamVer('1');
        FSim->SetFaults(TSimFaults{.LiftCrossingInfo = true});
        Send(DeviceInfoRequest);
        QCOMPARE(ReadBytes(FFd, DeviceAck.size()), DeviceAck);
        const TWireFrame reply = ReadDeviceFrame(FFd);
        Send(PcAck);
        QCOMPARE(reply.Payload.size(), 58);
        // The raw frame ends in the doubled voltage bytes, the checksum 0x30 and the end byte.
        QVERIFY(reply.Raw.endsWith(Hex("03030202020203033003")));
        QCOMPARE(LiftedSum(reply.Raw.chopped(2)), quint8(0x30));
        // The unescaped frame is the four header bytes plus the payload, without the doubled
        // copies.
        const QByteArray unescapedBody = reply.Raw.left(4) + reply.Payload;
        QVERIFY(LiftedSum(unescapedBody) != quint8(0x30 - 10));
        QCOMPARE(reply.Payload.mid(36, 10), QByteArray("VQL27X    "));
    }

    // Unplugging hangs up the pty, so the open side sees POLLHUP and reads return 0 or an error;
    // replugging makes a new pty behind the same link.
    void unplugHangsUpAndReplugRelinks()
    {
        const QString oldSlave = FSim->SlavePath();
        QVERIFY(FSim->Unplug());
        pollfd hangup{FFd, POLLIN, 0};
        QCOMPARE(::poll(&hangup, 1, 1000), 1);
        QVERIFY(hangup.revents & POLLHUP);
        char byte;
        QVERIFY(::read(FFd, &byte, 1) <= 0);
        QVERIFY(!FSim->IsPlugged());

        QVERIFY(FSim->Replug());
        QVERIFY(FSim->SlavePath() != oldSlave);
        QCOMPARE(QFile::symLinkTarget(Link()), FSim->SlavePath());
        ::close(FFd);
        FFd = OpenRaw(Link());
        QVERIFY(FFd >= 0);
        Send(Hex("0A"));
        QCOMPARE(ReadBytes(FFd, 1), Hex("0B"));
    }

    void traceRecordsWhileTracing()
    {
        // The start command draws only an acknowledgement and switches tracing on in the
        // simulator's state.
        QCOMPARE(Exchange(Hex("02903031305303"), false), DeviceAck);
        QVERIFY(FSim->State().Tracing);
        FSim->EmitTraceRecord(TSimTraceRecord{0x31, 0x05, 0x01, 0x31, {}});
        // A record sent while tracing goes out unasked as an 11-byte frame.
        QCOMPARE(ReadBytes(FFd, 11), Hex("0291303530310501319003"));

        // With a rate set, records keep coming; one is read and its 7-byte payload checked.
        FSim->SetTraceRate(200);
        const TWireFrame record = ReadDeviceFrame(FFd);
        QCOMPARE(record.Code(), quint8(0x91));
        QCOMPARE(record.Payload.size(), 7); // version, status, source, destination, code, 2 data bytes
        Send(Hex("02923031305503"));
        // Records already under way may arrive before the stop command's acknowledgement, so
        // frames with the record code are skipped.
        TWireFrame frame;
        do
            frame = ReadDeviceFrame(FFd);
        while (frame.Code() == 0x91);
        QCOMPARE(frame.Raw, DeviceAck);
        // Nothing follows the acknowledgement, so the stop took effect at once.
        QCOMPARE(ReadUntilQuiet(FFd, 100), QByteArray());
        QVERIFY(!FSim->State().Tracing);
        // No PC acknowledgement was sent during tracing, and none is counted.
        QCOMPARE(FSim->Counters().PcAcks, 0);
    }

    // Bytes in both directions take their 9615-baud time.
    void wireSpeedPacesTheExchange()
    {
        // With wire speed on, each byte in either direction takes its serial time.
        FSim->SetWireSpeed(true);
        const auto start = Clock::now();
        Send(ModelRequest);
        // 17 is the size of ModelReply, so the answer is the acknowledgement plus the reply.
        const QByteArray answer = ReadBytes(FFd, DeviceAck.size() + 17);
        const auto elapsed = Clock::now() - start;
        QCOMPARE(answer.size(), DeviceAck.size() + 17);
        const int bytesOnWire = int(ModelRequest.size() + answer.size());
        // 1 ms a byte is a lower bound: at 9615 baud 8N1 a byte takes 10 bits, about 1.04 ms. Here
        // 7 request bytes plus 24 answer bytes give at least 31 ms.
        QVERIFY(elapsed >= std::chrono::microseconds(bytesOnWire * 1000));
        Send(PcAck);
    }

    // The PC's own port settings, 9615 baud 8N1, on the pty.
    void toleratesThePcsPortSettings()
    {
        // QSerialPort opens the symlink by name and sets a non-standard baud rate; the link poll
        // must still be answered.
        QSerialPort port(Link());
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
        QVERIFY(port.setBaudRate(9615));
        port.write("\x0A", 1);
        QVERIFY(port.waitForBytesWritten(1000));
        QVERIFY(port.waitForReadyRead(1000));
        QCOMPARE(port.readAll(), Hex("0B"));
    }

    // Runs control commands directly against the simulator and checks each effect in its state or
    // faults.
    void controlCommands()
    {
        using DoorSim::RunControlCommand;
        QVERIFY(RunControlCommand(*FSim, QStringLiteral("fault drop-acks 3")).Ok);
        QCOMPARE(FSim->Faults().DropAcks, 3);
        QVERIFY(RunControlCommand(*FSim, QStringLiteral("monitor 5 online 12.1 11.8")).Ok);
        QVERIFY(FSim->State().Monitors[5].Online);
        QVERIFY(RunControlCommand(*FSim, QStringLiteral("monitor 32 online 12 11")).Ok);
        // Address 32 lands in slot 0 of the monitor table.
        QVERIFY(FSim->State().Monitors[0].Online);
        QVERIFY(RunControlCommand(*FSim, QStringLiteral("param-ver 1")).Ok);
        QCOMPARE(FSim->State().ParamVer, '1');
        // The quit command reports Quit rather than changing state.
        QVERIFY(RunControlCommand(*FSim, QStringLiteral("quit")).Quit);
        // Each of these is refused: a card number, a monitor address, a fault setting or a version
        // outside what the commands accept, or an unknown command.
        for (const char *bad : {"card 16777215", "monitor 33 offline", "fault silent maybe", "param-ver 2", "dance"})
            QVERIFY2(!RunControlCommand(*FSim, QString::fromLatin1(bad)).Ok, bad);
        QVERIFY(RunControlCommand(*FSim, QStringLiteral("help")).Output.contains(u"trace-record"));
    }
};

// A core application suffices, since the tests use only the pty and QSerialPort.
QTEST_GUILESS_MAIN(TestDoorSim)
#include "tst_doorsim.moc"
