/*
 * Tests the bus frame codec and frame reader. It covers building command frames with doubled
 * STX/ETX bytes and a byte-sum checksum, and removing those escapes. It also covers checking,
 * extracting and judging partial frames, turning a reply frame into a command, and reading a frame
 * from a scripted byte source under a first-byte wait and a whole-frame time. Frames come from
 * BuildCmdFrame for a packed command or from BuildDeviceFrame for station-built frames, and are
 * then fed to ExtractFrame, CheckFrame, FrameBroken and ReadFrame. The scripted source keeps its
 * own clock, so time-bound cases are judged on its Now() rather than wall time.
 */
#include "bus/framecodec.h"
#include "bus/framereader.h"
#include "support/deviceframe.h"
#include "support/scriptedbytesource.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
// Test frames are written as hex text. The spaces inside some of them are only for reading, since
// QByteArray::fromHex skips characters that are not hex digits.
QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Strips the header and trailer by the codec's size constants, leaving the payload. It is only
// meaningful on frames that ExtractFrame or ReadFrame has already unescaped.
QByteArray PayloadOf(const QByteArray &frame)
{
    return frame.mid(FrameHeaderLen, frame.size() - FrameOverhead);
}

// A command whose payload is given as is; the command classes have their own tests.
class TFixedPayloadCmd : public TBaseDeviceCmd
{
public:
    // The payload is held apart and copied into CmdData only by DoPacking, so a caller must pack
    // before building a frame, as BuiltFrame does.
    TFixedPayloadCmd(quint8 code, const QByteArray &payload) : FPayload(payload) { CmdCode = code; }
    void DoPacking() override { CmdData = FPayload; }

private:
    QByteArray FPayload;
};

// The corrected comparison alone: both escape passes with the checksum correction.
bool CorrectedSumHolds(const QByteArray &buffer)
{
    // Each pass also lowers the checksum by the removed bytes (0x44 becomes 0x41 after one 0x03
    // goes), and CheckFrame then recomputes the sum. The device rule of ExtractFrame is not
    // applied here, so false marks a frame only that rule accepts.
    return CheckFrame(RemoveCtrlEscape(RemoveCtrlEscape(buffer, STX), ETX));
}

QByteArray BuiltFrame(quint8 code, const QByteArray &payload)
{
    TFixedPayloadCmd cmd(code, payload);
    // CmdData holds the payload only after DoPacking, and BuildCmdFrame builds from the packed
    // command.
    cmd.DoPacking();
    return BuildCmdFrame(cmd);
}

// Device frames whose escaped sum lies where removing the escapes crosses the 0x30 lift.
const char *const LiftStxFrame = "0236303430310202 3031 03";
// In LiftStxFrame the wire sum 0x31 covers both 0x02 bytes. Without one of them the sum is 0x2F,
// below 0x30, so it is lifted by 0x30 to 0x5F; lowering 0x31 by 2 gives 0x2F instead, and only the
// device rule accepts the frame. For LiftEtxFrame, the unescaped sum 0xFD plus 3 wraps to 0x00 and
// goes out lifted as 0x30, while the unescaped frame needs 0xFD.
const char *const LiftEtxFrame = "02363034303103 03FD30 03";
const char *const LiftBothFrame = "023630343002020303 5A30 03";
}

class TestFrameCodec : public QObject
{
    Q_OBJECT
private slots:
    void fixedFramesAreOrdinaryFrames()
    {
        // The fixed frames must be byte for byte what BuildCmdFrame makes from their code and the
        // payload "0". They are also pinned to literal bytes, so a change to both sides at once
        // still fails.
        QCOMPARE(DeviceTypeQuery(), BuiltFrame(0x37, "0"));
        QCOMPARE(PcAckFrame(), BuiltFrame(PcAckCode, "0"));
        QCOMPARE(DeviceAckFrame(), BuiltFrame(DeviceAckCode, "0"));
        // The checksum is the low byte of the sum from STX through the payload:
        // 0x02+0x37+0x30+0x31+0x30 = 0xCA.
        QCOMPARE(DeviceTypeQuery(), Hex("02373031 30CA03"));
        QCOMPARE(PcAckFrame(), Hex("02B13031304403"));
        QCOMPARE(DeviceAckFrame(), Hex("02B03031304303"));
    }

    void deviceAck_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("ack");
        QTest::newRow("the fixed frame") << DeviceAckFrame() << true;
        // A payload that only starts with "0" still counts as the device acknowledgement.
        QTest::newRow("more payload after 0") << BuiltFrame(DeviceAckCode, "0x") << true;
        QTest::newRow("payload 1") << BuiltFrame(DeviceAckCode, "1") << false;
        QTest::newRow("PC acknowledgement") << PcAckFrame() << false;
        // The bytes of the fixed device acknowledgement with its sum 0x43 replaced by 0x44.
        QTest::newRow("wrong checksum") << Hex("02B03031304403") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void deviceAck()
    {
        QFETCH(QByteArray, frame);
        QFETCH(bool, ack);
        QCOMPARE(IsDeviceAck(frame), ack);
    }

    void buildCmdFrame_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("device information request") << 0x31 << QByteArray("0") << Hex("02313031 30C403");
        // The sum is taken over the unescaped bytes: 0x02+0x33+0x30+0x35+0x30+0x31+0x02+0x41+0x03
        // = 0x141, so 0x41. Then every 0x02 and 0x03 in the payload is doubled, while the frame's
        // own STX and ETX stay single.
        QTest::newRow("delimiters doubled, checksum before escaping")
            << 0x33 << Hex("3031024103") << Hex("02333035303102024103034103");
        QTest::newRow("empty payload") << 0x93 << QByteArray() << Hex("029330 30F503");
        // 0x02+0x30+0x30+0x31+0x6D = 0x100, whose low byte 0x00 is below 0x30 and is written as
        // 0x30.
        QTest::newRow("sum below 0x30 is lifted") << 0x30 << Hex("6D") << Hex("0230303 16D3003");
        // The sum 0x9F is taken over the payload 02 03 before it goes out as 02 02 03 03.
        QTest::newRow("payload of STX and ETX only") << 0x36 << Hex("0203") << Hex("0236303202020303 9F03");
    }
    void buildCmdFrame()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, frame);
        QCOMPARE(BuiltFrame(quint8(code), payload), frame);
    }

    void escapes()
    {
        // AddCtrlEscape doubles only the delimiter it is given. Here both 0x02 bytes become pairs
        // and the 0x03 is left alone, and the ETX line below is the other way round.
        QCOMPARE(AddCtrlEscape(Hex("30020203"), STX), Hex("3002020202 03"));
        QCOMPARE(AddCtrlEscape(Hex("30020203"), ETX), Hex("3002020303"));
        // The device example: one escape removed, checksum 0x42 corrected to 0x40.
        QCOMPARE(RemoveCtrlEscape(Hex("0236303430310202414203"), STX), Hex("02363034303102414003"));
        QCOMPARE(RemoveCtrlEscape(Hex("0236303430310303414403"), ETX), Hex("02363034303103414103"));
        // An empty buffer and a lone 0x02 with no pair to collapse come back unchanged.
        QCOMPARE(RemoveCtrlEscape(QByteArray(), STX), QByteArray());
        QCOMPARE(RemoveCtrlEscape(Hex("02"), STX), Hex("02"));
    }

    void checkFrame_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("correct");
        QTest::newRow("request") << Hex("02313031 30C403") << true;
        QTest::newRow("lifted checksum") << Hex("023030316D3003") << true;
        QTest::newRow("device example unescaped") << Hex("02363034303102414003") << true;
        // The sum and length are valid, but CheckFrame refuses a frame with no payload.
        QTest::newRow("empty payload") << Hex("029330 30F503") << false;
        QTest::newRow("wrong checksum") << Hex("02313031 30C503") << false;
        // The second length byte is 0x32 instead of 0x31, with the payload and sum unchanged.
        QTest::newRow("length too long") << Hex("02313032 30C403") << false;
        QTest::newRow("length byte below 0x30") << Hex("02312F31 30C403") << false;
        QTest::newRow("length not packed digits") << Hex("02313A31 30C403") << false;
        QTest::newRow("too short") << Hex("0231") << false;
    }
    void checkFrame()
    {
        QFETCH(QByteArray, frame);
        QFETCH(bool, correct);
        QCOMPARE(CheckFrame(frame), correct);
    }

    void extractFrame_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<QByteArray>("frame"); // empty: none
        QTest::newRow("device example, escaped STX")
            << Hex("0236303430310202414203") << Hex("02363034303102414003");
        QTest::newRow("device frame, escaped ETX")
            << Hex("0236303430310303414403") << Hex("02363034303103414103");
        QTest::newRow("escaped STX across the lift")
            << Hex(LiftStxFrame) << Hex("02363034303102305F03");
        // 0x30 on the wire becomes the unescaped sum 0xFD.
        QTest::newRow("escaped ETX across the lift")
            << Hex(LiftEtxFrame) << Hex("02363034303103FD FD03");
        QTest::newRow("both escapes across the lift")
            << Hex(LiftBothFrame) << Hex("0236303430 02035A 5B03");
        // The sum is 0x32 with one escaped STX. 0x32 - 2 = 0x30 is not the lifted 0x5F, and the
        // device sum 0x31 is not 0x32 either, so no frame comes out.
        QTest::newRow("wrong under both rules") << Hex("0236303430310202303203") << QByteArray();
        QTest::newRow("6 bytes, empty payload") << Hex("029330 30F503") << QByteArray();
        // A trailing 0x03 could be the first half of an escaped ETX, so it is not taken as the
        // end.
        QTest::newRow("cut at the first byte of an escaped ETX") << Hex("02363034303103") << QByteArray();
        QTest::newRow("fewer than 6 bytes") << Hex("0231303103") << QByteArray();
        QTest::newRow("no ETX at the end") << Hex("02313031 30C430") << QByteArray();
    }
    void extractFrame()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(QByteArray, frame);
        const std::optional<QByteArray> extracted = ExtractFrame(buffer);
        // An empty expected frame means ExtractFrame must give nothing. A frame it does give must
        // pass CheckFrame, so frames accepted by the device rule come back with the recomputed sum
        // (0x31 becomes 0x5F above).
        QCOMPARE(extracted.has_value(), !frame.isEmpty());
        if (extracted) {
            QCOMPARE(*extracted, frame);
            QVERIFY(CheckFrame(*extracted));
        }
    }

    // Frames the door station builds that a receiver can get wrong: removing the escapes
    // moves the sum across the 0x30 lift, or the payload ends in an escape after another
    // one (the correction must not land on the payload before the frame is complete).
    void deviceFrameReadWhole_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("correctedSumHolds");
        QTest::newRow("escaped STX across the lift") << Hex("30310230") << false;
        QTest::newRow("escaped ETX across the lift") << Hex("303103FD") << false;
        QTest::newRow("both escapes across the lift") << Hex("3002035A") << false;
        // Here the corrected check holds; the risk is in the read, since the payload ends in a
        // doubled delimiter that follows another escape.
        QTest::newRow("final ETX after an STX") << Hex("30023103") << true;
        QTest::newRow("final STX pair after an STX") << Hex("3002310202") << true;
    }
    void deviceFrameReadWhole()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, correctedSumHolds);
        const QByteArray wire = BuildDeviceFrame(0x36, payload);
        QCOMPARE(CorrectedSumHolds(wire), correctedSumHolds);
        // Every prefix, up to and including the whole frame, must not be judged broken, or a
        // reader would drop the frame partway.
        for (int len = 1; len <= wire.size(); ++len)
            QVERIFY2(!FrameBroken(wire.left(len)), qPrintable(QString::number(len)));
        TScriptedByteSource source;
        // Bytes arrive from time 0, one every 2 ms, so the reader sees each prefix in turn.
        source.AddBytes(wire, 0, 2);
        // 50 ms for the first byte and 500 ms for the rest, as in the time-bound tests.
        const TReadFrameResult result = ReadFrame(source, 50, 500);
        QVERIFY(result.Complete);
        QCOMPARE(result.Raw, wire);
        QCOMPARE(PayloadOf(result.Frame), payload);
        QVERIFY(CheckFrame(result.Frame));
    }

    // Every frame the device can build is read back with its payload, whatever escapes and
    // sums it holds, and no part of it is ever taken for a broken frame.
    void everyDeviceFrameIsAccepted()
    {
        QCOMPARE(BuildDeviceFrame(0x36, Hex("30310230")), Hex(LiftStxFrame));
        // A fixed seed keeps the 3000 rounds the same on every run.
        QRandomGenerator random(27);
        // Delimiters, zero, the bytes around the 0x30 lift and the top of the byte range.
        static const quint8 interesting[] = {0x02, 0x03, 0x00, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0xFD, 0xFE, 0xFF};
        int neededDeviceRule = 0;
        for (int round = 0; round < 3000; ++round) {
            QByteArray payload;
            const int len = 1 + int(random.bounded(40));
            for (int i = 0; i < len; ++i)
                payload.append(char(random.bounded(2) ? interesting[random.bounded(int(sizeof interesting))]
                                                      : random.bounded(256)));
            const QByteArray wire = BuildDeviceFrame(0x36, payload);
            const std::optional<QByteArray> frame = ExtractFrame(wire);
            QVERIFY2(frame && PayloadOf(*frame) == payload, wire.toHex().constData());
            QVERIFY(CheckFrame(*frame));
            if (!CorrectedSumHolds(wire))
                ++neededDeviceRule;
            // Proper prefixes only: none may be judged broken and none may be extracted as a
            // frame.
            for (int cut = 1; cut < wire.size(); ++cut) {
                QVERIFY2(!FrameBroken(wire.left(cut)), wire.left(cut).toHex().constData());
                QVERIFY2(!ExtractFrame(wire.left(cut)), wire.left(cut).toHex().constData());
            }
        }
        // Shows the random frames reached the case the corrected rule alone refuses, so the device
        // rule was exercised.
        QVERIFY(neededDeviceRule > 0);
    }

    void frameBroken_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<bool>("broken");
        // Fewer than 7 bytes cannot be judged yet.
        QTest::newRow("fewer than 7 bytes") << Hex("02313031 30C4") << false;
        QTest::newRow("partial frame") << Hex("02313035 303132") << false;
        QTest::newRow("correct frame") << Hex("02313031 30C403") << false;
        QTest::newRow("length byte below 0x30") << Hex("02312F31 30C403") << true;
        QTest::newRow("length not packed digits") << Hex("02313A31 30C403") << true;
        QTest::newRow("length above 255") << Hex("02313286 303030") << true;
        // One byte past the ETX of a complete 7-byte frame.
        QTest::newRow("more bytes than the length allows") << Hex("02313031 30C40330") << true;
        QTest::newRow("complete, wrong checksum") << Hex("02313031 30C503") << true;
        QTest::newRow("complete, wrong under both rules") << Hex("0236303430310202303203") << true;
    }
    void frameBroken()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(bool, broken);
        QCOMPARE(FrameBroken(buffer), broken);
    }

    void createReturnCmd_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("created");
        QTest::newRow("registered code") << BuildDeviceFrame(0x36, "01") << true;
        QTest::newRow("code not registered") << BuildDeviceFrame(0x37, "01") << false;
        // A one-byte payload yields no command.
        QTest::newRow("payload too short to parse") << BuildDeviceFrame(0x36, "0") << false;
        QTest::newRow("frame too short") << Hex("02363030") << false;
    }
    void createReturnCmd()
    {
        QFETCH(QByteArray, frame);
        QFETCH(bool, created);
        TDeviceCmdManager manager;
        manager.Add<TDeviceCmd_Ret>(QStringLiteral("S"), 0x37);
        manager.Add<TDeviceCmd_Ret>(QStringLiteral("R"), 0x36);
        // The registered 0x36 frame with payload "01" must come back as a TDeviceCmd_Ret holding
        // that code and payload, with SuccCode '1'.
        const std::unique_ptr<TBaseDeviceCmd> reply = CreateReturnCmd(frame, manager);
        QCOMPARE(bool(reply), created);
        if (reply) {
            auto *ret = dynamic_cast<TDeviceCmd_Ret *>(reply.get());
            QVERIFY(ret);
            QCOMPARE(ret->CmdCode, quint8(0x36));
            QCOMPARE(ret->CmdData, QByteArray("01"));
            QCOMPARE(ret->SuccCode, '1');
        }
    }

    void readFrame_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("rawSize");
        const QByteArray example = Hex("0236303430310202414203");
        // The read stops right after the frame's ETX, and the two bytes after it stay in the
        // source.
        QTest::newRow("device frame, next bytes stay")
            << example + Hex("0B0B") << Hex("02363034303102414003") << true << int(example.size());
        QTest::newRow("escaped ETX does not end the read")
            << Hex("0236303430310303414403") << Hex("02363034303103414103") << true << 11;
        // A first byte that is not STX ends the read with one byte consumed and no frame; the
        // frame after it stays unread.
        QTest::newRow("stray byte before STX") << Hex("0B") + example << QByteArray() << false << 1;
        QTest::newRow("nothing") << QByteArray() << QByteArray() << false << 0;
        // The 7 bytes already form a frame with a bad sum (0xC5 for 0xC4), so the read ends
        // without waiting and 30 31 stay unread.
        QTest::newRow("broken frame ends the read at once")
            << Hex("02313031 30C503 3031") << Hex("02313031 30C503") << false << 7;
        // Refused frames still come back in Frame as read, with Complete false.
        QTest::newRow("6-byte frame refused") << Hex("029330 30F503") << Hex("029330 30F503") << false << 6;
        QTest::newRow("wrong under both rules")
            << Hex("0236303430310202303203") << Hex("0236303430310202303203") << false << 11;
        // 250 payload bytes hold no delimiter, and with the frame's overhead they make 256 bytes
        // on the wire.
        const QByteArray longest = BuildDeviceFrame(0x36, QByteArray(250, 'a'));
        QTest::newRow("256 bytes are read") << longest << longest << true << 256;
        // The bytes after the header are all STX. Reading stops at byte 257 and the rest stays in
        // the source.
        const QByteArray tooLong = Hex("02363285") + QByteArray(300, STX);
        QTest::newRow("257 bytes end the read") << tooLong << tooLong.left(257) << false << 257;
    }
    void readFrame()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QByteArray, frame);
        QFETCH(bool, complete);
        QFETCH(int, rawSize);
        TScriptedByteSource source;
        // One byte per ms from time 0.
        source.AddBytes(stream, 0, 1);
        const TReadFrameResult result = ReadFrame(source, 50, 500);
        QCOMPARE(result.Frame, frame);
        QCOMPARE(result.Complete, complete);
        QCOMPARE(result.Raw, stream.left(rawSize));
        QCOMPARE(source.UnreadBytes(), stream.mid(rawSize));
    }

    // W bounds the wait for the first byte; T, counted from the first byte, bounds the
    // rest, including every wait for a next byte.
    void readFrameTimeBounds_data()
    {
        QTest::addColumn<int>("firstAt");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("bytesSent");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("bytesRead");
        QTest::addColumn<int>("latestEnd");
        // W is 50 and T is 500. A first byte at 60 is never read, and the read ends by 50.
        QTest::newRow("first byte after W") << 60 << 1 << 7 << false << 0 << 50;
        QTest::newRow("first byte within W") << 40 << 1 << 7 << true << 7 << 60;
        // Bytes 80 ms apart put the seventh at 480, inside T.
        QTest::newRow("frame within T") << 0 << 80 << 7 << true << 7 << 500;
        // At 90 ms apart the sixth byte comes at 450 and the seventh at 540, past T, so 6 bytes
        // are read.
        QTest::newRow("frame slower than T") << 0 << 90 << 7 << false << 6 << 500;
        // First byte at 20, then only two more, so the read waits until 20 + 500 = 520.
        QTest::newRow("stall after 3 bytes") << 20 << 1 << 3 << false << 3 << 520;
    }
    void readFrameTimeBounds()
    {
        QFETCH(int, firstAt);
        QFETCH(int, gap);
        QFETCH(int, bytesSent);
        QFETCH(bool, complete);
        QFETCH(int, bytesRead);
        QFETCH(int, latestEnd);
        const QByteArray frame = Hex("02313031 30C403");
        TScriptedByteSource source;
        source.AddBytes(frame.left(bytesSent), firstAt, gap);
        const TReadFrameResult result = ReadFrame(source, 50, 500);
        QCOMPARE(result.Complete, complete);
        QCOMPARE(result.Raw, frame.left(bytesRead));
        // Two ms of slack on every upper bound.
        QVERIFY2(source.Now() <= latestEnd + 2, qPrintable(QString::number(source.Now())));
        if (!complete && bytesRead > 0) // it did wait for the rest of the frame
            QVERIFY2(source.Now() >= firstAt + 400, qPrintable(QString::number(source.Now())));
    }

    // The process was not scheduled while the frame came: the frame time ran out with the
    // rest of the frame already there. What has arrived is read before the read gives up.
    void readFrameReadsWhatArrivedAfterAStall_data()
    {
        QTest::addColumn<int>("stallMs");
        QTest::newRow("300 ms") << 300;
        QTest::newRow("700 ms") << 700;
    }
    void readFrameReadsWhatArrivedAfterAStall()
    {
        QFETCH(int, stallMs);
        const QByteArray frame = Hex("02313031 30C403");
        TScriptedByteSource source;
        source.AddBytes(frame, 0, 1);
        quint8 first = 0;
        // The first byte is taken by hand, so ReadFrameFrom continues a read whose first byte is
        // already in.
        QVERIFY(source.ReadByte(first, 0));
        // Moves the source clock past the 200 ms frame time while the six other bytes, sent 1 ms
        // apart, wait unread.
        source.Advance(stallMs);
        const TReadFrameResult result = ReadFrameFrom(source, first, 200);
        QVERIFY(result.Complete);
        QCOMPARE(result.Raw, frame);
        // Nothing came: a wait already over reads nothing more and does not wait.
        const int before = source.Now();
        // A W of 0 with nothing queued returns no bytes and leaves the clock where it was.
        QVERIFY(ReadFrame(source, 0, 200).Raw.isEmpty());
        QCOMPARE(source.Now(), before);
    }
};

QTEST_GUILESS_MAIN(TestFrameCodec)
#include "tst_framecodec.moc"
