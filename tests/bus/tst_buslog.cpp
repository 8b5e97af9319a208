// The pending bus log: bounded, the newest lines kept in order, emptied when taken; each
// line read back as what went over the bus.

#include "bus/buslog.h"
#include "bus/buslogdecoding.h"
#include "bus/framecodec.h"
#include "support/deviceframe.h"

#include <QTest>

namespace {
// Builds the frame the PC would send for any code and payload, through the same BuildCmdFrame the
// real commands use, so rows can set it beside BuildDeviceFrame's station-side frame of the same
// content.
QByteArray FrameOf(quint8 code, const QByteArray &payload)
{
    TBaseDeviceCmd cmd;
    cmd.CmdCode = code;
    cmd.CmdData = payload;
    return BuildCmdFrame(cmd);
}
}

class TestBusLog : public QObject
{
    Q_OBJECT

private slots:
    // With bound N, lines for ticks 0 to N+4 go in, each holding its own tick as its one byte; the
    // five oldest (0 to 4) are dropped, so tick 5 comes first and tick N+4 last.
    void keepsTheNewestLinesUpToItsBound()
    {
        TBusLog log;
        for (qsizetype i = 0; i < MaxPendingLogLines + 5; ++i)
            log.Append(FormatLogLine(QByteArray(1, char(i)), quint32(i)));
        QCOMPARE(log.Pending().size(), MaxPendingLogLines);
        const QStringList lines = log.Take();
        QCOMPARE(lines.size(), MaxPendingLogLines);
        QCOMPARE(lines.first(), FormatLogLine(QByteArray(1, char(5)), 5));
        QCOMPARE(lines.last(), FormatLogLine(QByteArray(1, char(MaxPendingLogLines + 4)), quint32(MaxPendingLogLines + 4)));
        // Take empties the pending lines, so a second Take finds nothing.
        QVERIFY(log.Take().isEmpty());
    }

    void entriesKeepTheirDirection()
    {
        TBusLog log;
        log.Append(FormatLogLine("\x0A", 1), TBusLogDirection::Sent);
        log.Append(FormatLogLine("\x0B", 2), TBusLogDirection::Received);
        // Pending gives the text alone; a line is its tick, a colon, three spaces and the bytes in
        // hex, as for tick 1 and byte 0x0A.
        QCOMPARE(log.Pending(), (QStringList{"1:   0A", "2:   0B"}));
        QCOMPARE(log.TakeEntries(), (QList<TBusLogEntry>{{"1:   0A", TBusLogDirection::Sent},
                                                         {"2:   0B", TBusLogDirection::Received}}));
        // TakeEntries empties the same store that Take reads.
        QVERIFY(log.Take().isEmpty());
    }

    void linesAreDecoded_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("hasTick");
        QTest::addColumn<int>("direction");
        // Every byte line carries tick 4711, which linesAreDecoded expects back whenever a row
        // says it has a tick.
        const auto bytes = [](const QByteArray &raw) { return FormatLogLine(raw, 4711); };
        const auto row = [](const char *name, const QString &line, TLogLineKind kind, int code = 0,
                            const QByteArray &payload = {}, bool hasTick = true,
                            TBusLogDirection direction = TBusLogDirection::Received) {
            QTest::newRow(name) << line << int(kind) << code << payload << hasTick << int(direction);
        };
        // The literal is split after \x03 because a hex escape takes every hex digit that follows,
        // so "\x039" would be one character; the payload holds the byte values that open and close
        // a frame.
        const QByteArray controlBytes("1\x02\x03" "9", 4);
        row("model query", bytes(DeviceTypeQuery()), TLogLineKind::Frame, 0x37, "0", true, TBusLogDirection::Sent);
        row("PC acknowledgement", bytes(PcAckFrame()), TLogLineKind::Frame, 0xB1, "0", true, TBusLogDirection::Sent);
        // Doubled control bytes come out once; each side sums the frame its own way.
        row("escaped payload, sent", bytes(FrameOf(0x31, controlBytes)), TLogLineKind::Frame, 0x31, controlBytes, true,
            TBusLogDirection::Sent);
        row("escaped payload, received", bytes(BuildDeviceFrame(0x31, controlBytes)), TLogLineKind::Frame, 0x31,
            controlBytes);
        row("escaped payload, way unknown", bytes(FrameOf(0x31, controlBytes)), TLogLineKind::Frame, 0x31,
            controlBytes, true, TBusLogDirection::None);
        // The default direction is Received, so this PC-side frame is checked by the station's sum
        // and fails.
        row("sent frame summed as received", bytes(FrameOf(0x31, controlBytes)), TLogLineKind::NoFrame);
        row("link poll", bytes("\x0A"), TLogLineKind::LinkPoll);
        row("link answer", bytes("\x0B"), TLogLineKind::LinkAnswer);
        // The checksum sits just before the closing byte, so the byte before last is overwritten.
        QByteArray badSum = DeviceAckFrame();
        badSum[badSum.size() - 2] = char(0x44);
        row("wrong checksum", bytes(badSum), TLogLineKind::NoFrame);
        row("cut frame", bytes(DeviceAckFrame().left(4)), TLogLineKind::NoFrame);
        row("stray byte", bytes("\xFF"), TLogLineKind::NoFrame);
        row("note", FormatLogNote(QString::fromUtf16(EchoDetectedNote), 4711), TLogLineKind::Note);
        // Text not in log form is a Note without a tick, and its Note is the whole line.
        row("line of another form", "garbage", TLogLineKind::Note, 0, {}, false);
    }
    void linesAreDecoded()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(int, code);
        QFETCH(QByteArray, payload);
        QFETCH(bool, hasTick);
        QFETCH(int, direction);
        const TDecodedLogLine decoded = DecodeLogLine({line, TBusLogDirection(direction)});
        QCOMPARE(decoded.Direction, TBusLogDirection(direction));
        QCOMPARE(int(decoded.Kind), kind);
        QCOMPARE(decoded.HasTick, hasTick);
        QCOMPARE(decoded.Tick, hasTick ? 4711u : 0u);
        if (kind == int(TLogLineKind::Note)) {
            QCOMPARE(decoded.Note, hasTick ? QString::fromUtf16(EchoDetectedNote) : line);
            return;
        }
        // Formatting Raw again with the same tick must give the line back, so decoding keeps every
        // wire byte of the frame, escapes included.
        QCOMPARE(FormatLogLine(decoded.Raw, 4711), line);
        QCOMPARE(int(decoded.Code), code);
        QCOMPARE(decoded.Payload, payload);
    }

    void payloadsReadAsText()
    {
        // Printable characters stay, others become their hex in angle brackets, and '<' itself is
        // written as <3C> so a bracket in the text is never read as the start of a byte.
        QCOMPARE(ReadablePayload(QByteArray("07<A\x02\xFF", 6)), QStringLiteral("07<3C>A<02><FF>"));
    }
};

QTEST_GUILESS_MAIN(TestBusLog)
#include "tst_buslog.moc"
