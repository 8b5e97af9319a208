/*
 * Tests the codec that carries serial data and line settings over Telnet with the COM-PORT option.
 * The helpers build the server's side as raw bytes, for example answers to line settings wrapped
 * in IAC SB … IAC SE, and ReadAll feeds them to a codec, collecting the passed-through data apart
 * from the reply the codec wants sent back. The slots check the opening the client sends, the
 * doubling of FF, the answers to option negotiation, the removal of commands and subnegotiations
 * from the data, results that do not depend on how the stream is split between Feed calls, and
 * which line settings the server settled or refused.
 */
#include "bus/telnetcomport.h"

#include <QTest>

using namespace Telnet;

namespace {
QByteArray Bytes(std::initializer_list<int> values)
{
    // Each int is truncated to a char, so values from 0 to 255 become one byte each, and named
    // codes can be mixed with plain numbers.
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}

// The server's answer to one line setting: IAC SB COM-PORT <code + 100> <value> IAC SE.
QByteArray Answer(quint8 command, const QByteArray &value)
{
    // The value is escaped the same way as data, so an FF inside an answer reaches the codec
    // doubled, as it would on the wire.
    return Bytes({IAC, SB, OptComPort, command + ServerOffset}) + TTelnetComPortCodec::EscapeData(value)
           + Bytes({IAC, SE});
}

QByteArray BaudAnswer(quint32 baud)
{
    // The rate goes most significant byte first: 9600 = 0x00002580 gives 00 00 25 80.
    return Answer(SetBaudRate, Bytes({int(baud >> 24), int((baud >> 16) & 0xFF), int((baud >> 8) & 0xFF), int(baud & 0xFF)}));
}

QByteArray AllTaken(quint32 baud)
{
    // The server agrees to COM-PORT and answers each setting with exactly what the codec asked
    // for.
    return Bytes({IAC, DO, OptComPort}) + BaudAnswer(baud) + Answer(SetDataSize, Bytes({8}))
           + Answer(SetParity, Bytes({ParityNone})) + Answer(SetStopSize, Bytes({OneStopBit}));
}

// Data holds the serial bytes left after Telnet handling; Reply holds the bytes the codec would
// send back to the server.
struct TRead
{
    QByteArray Data;
    QByteArray Reply;
};

TRead ReadAll(TTelnetComPortCodec &codec, const QByteArray &bytes)
{
    TRead read;
    codec.Feed(bytes, read.Data, read.Reply);
    return read;
}
}

class TestTelnetComPort : public QObject
{
    Q_OBJECT

private slots:
    void theOpeningOffersTheOptionAndAsksFor9615Baud8N1()
    {
        const TTelnetComPortCodec codec(9615);
        const QByteArray opening = codec.Opening();
        // Opening is called on a const codec, so building it changes nothing in the codec.
        QVERIFY(opening.contains(Bytes({IAC, WILL, OptComPort})));
        QVERIFY(opening.contains(Bytes({IAC, WILL, OptBinary})));
        QVERIFY(opening.contains(Bytes({IAC, DO, OptBinary})));
        // 9615 = 0x0000258F, in network order.
        QVERIFY(opening.contains(Bytes({IAC, SB, OptComPort, SetBaudRate, 0x00, 0x00, 0x25, 0x8F, IAC, SE})));
        QVERIFY(opening.contains(Bytes({IAC, SB, OptComPort, SetDataSize, 8, IAC, SE})));
        QVERIFY(opening.contains(Bytes({IAC, SB, OptComPort, SetParity, ParityNone, IAC, SE})));
        QVERIFY(opening.contains(Bytes({IAC, SB, OptComPort, SetStopSize, OneStopBit, IAC, SE})));
    }

    void aBaudRateWithAnFFByteIsEscapedInsideTheSubnegotiation()
    {
        const TTelnetComPortCodec codec(0x0001FF00);
        // 0x0001FF00 is 00 01 FF 00; the FF is doubled so that it is not read as the IAC that ends
        // the subnegotiation.
        QVERIFY(codec.Opening().contains(Bytes({IAC, SB, OptComPort, SetBaudRate, 0x00, 0x01, 0xFF, 0xFF, 0x00, IAC, SE})));
    }

    void dataBytesPassBothWaysWithFFDoubled()
    {
        // One single FF and one pair of FF bytes: after escaping, three FF bytes become six, and
        // CR, LF and NUL pass unchanged.
        const QByteArray frame = Bytes({0x02, 0xFF, 0x31, 0xFF, 0xFF, 0x03, 0x0A, 0x0D, 0x00});
        const QByteArray escaped = TTelnetComPortCodec::EscapeData(frame);
        QCOMPARE(escaped, Bytes({0x02, 0xFF, 0xFF, 0x31, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x0A, 0x0D, 0x00}));
        TTelnetComPortCodec codec(9615);
        const TRead read = ReadAll(codec, escaped);
        QCOMPARE(read.Data, frame);
        // Plain data calls for no answer to the server.
        QVERIFY(read.Reply.isEmpty());
    }

    void theServersNegotiationIsAnswered_data()
    {
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QByteArray>("reply");
        // Agreements to what we asked for need no answer.
        QTest::newRow("DO COM-PORT we offered") << Bytes({IAC, DO, OptComPort}) << QByteArray();
        QTest::newRow("WILL BINARY we asked for") << Bytes({IAC, WILL, OptBinary}) << QByteArray();
        // Its own offers of what we take are accepted once.
        QTest::newRow("WILL SGA") << Bytes({IAC, WILL, OptSuppressGoAhead}) << Bytes({IAC, DO, OptSuppressGoAhead});
        QTest::newRow("DO SGA") << Bytes({IAC, DO, OptSuppressGoAhead}) << Bytes({IAC, WILL, OptSuppressGoAhead});
        QTest::newRow("WILL SGA twice") << Bytes({IAC, WILL, 3, IAC, WILL, 3}) << Bytes({IAC, DO, 3});
        // Its echo would send our frames back: refused, like anything we do not know.
        QTest::newRow("WILL ECHO") << Bytes({IAC, WILL, 1}) << Bytes({IAC, DONT, 1});
        QTest::newRow("DO TERMINAL-TYPE") << Bytes({IAC, DO, 24}) << Bytes({IAC, WONT, 24});
        // A refusal of what is not on is not answered (no negotiation loop).
        QTest::newRow("WONT ECHO") << Bytes({IAC, WONT, 1}) << QByteArray();
        QTest::newRow("DONT LINEMODE") << Bytes({IAC, DONT, 34}) << QByteArray();
        // Switching off what was on is confirmed.
        QTest::newRow("WILL then WONT SGA") << Bytes({IAC, WILL, 3, IAC, WONT, 3}) << Bytes({IAC, DO, 3, IAC, DONT, 3});
        QTest::newRow("DO then DONT BINARY") << Bytes({IAC, DO, 0, IAC, DONT, 0}) << Bytes({IAC, WONT, 0});
    }

    void theServersNegotiationIsAnswered()
    {
        QFETCH(QByteArray, server);
        QFETCH(QByteArray, reply);
        TTelnetComPortCodec codec(9615);
        // Wrapping the negotiation between 'a' and 'b' shows that it is taken out cleanly, without
        // losing the neighbouring bytes.
        const TRead read = ReadAll(codec, Bytes({'a'}) + server + Bytes({'b'}));
        QCOMPARE(read.Data, QByteArray("ab"));
        QCOMPARE(read.Reply, reply);
    }

    void commandsAndSubnegotiationsAreTakenOutOfTheData()
    {
        TTelnetComPortCodec codec(9615);
        // NOP, GA, a modem-state notification, an unknown subnegotiation with an escaped FF.
        const QByteArray server = Bytes({0x02, IAC, 241, 0x30, IAC, 249, IAC, SB, OptComPort, 107, 0x30, IAC, SE,
                                         0x31, IAC, SB, 99, 1, IAC, IAC, 2, IAC, SE, 0x03});
        QCOMPARE(ReadAll(codec, server).Data, Bytes({0x02, 0x30, 0x31, 0x03}));
    }

    void anySplitReadsAsOnePiece()
    {
        const QByteArray server = Bytes({0x02, IAC, IAC}) + AllTaken(9615) + Bytes({IAC, WILL, 1, 0x03, IAC, SB, 44})
                                  + Bytes({101, 0, IAC, IAC, 0, 0, IAC, SE, 0x0B});
        TTelnetComPortCodec whole(9615);
        const TRead expected = ReadAll(whole, server);
        // The stream is cut at every position from 1 to size − 1 and fed in two calls, so state
        // must carry over between calls. For example, a cut between the two IAC bytes of a doubled
        // FF must still yield one data byte FF.
        for (qsizetype split = 1; split < server.size(); ++split) {
            TTelnetComPortCodec codec(9615);
            TRead read = ReadAll(codec, server.left(split));
            const TRead rest = ReadAll(codec, server.mid(split));
            QCOMPARE(read.Data + rest.Data, expected.Data);
            QCOMPARE(read.Reply + rest.Reply, expected.Reply);
            // The refusal text must also match, so a settings answer cut in two is still read as
            // one.
            QCOMPARE(codec.RefusedSettings(), whole.RefusedSettings());
        }
    }

    void theLineSettingsTheServerAnswered_data()
    {
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QString>("refused");
        QTest::newRow("all taken") << AllTaken(9615) << true << QString();
        QTest::newRow("nothing answered yet") << Bytes({IAC, DO, OptComPort}) << false << QString();
        QTest::newRow("baud rounded")
            << Bytes({IAC, DO, OptComPort}) + BaudAnswer(9600) + Answer(SetDataSize, Bytes({8}))
                   + Answer(SetParity, Bytes({ParityNone})) + Answer(SetStopSize, Bytes({OneStopBit}))
            << true << QStringLiteral("baud rate 9600 instead of 9615");
        QTest::newRow("even parity, two stop bits")
            << BaudAnswer(9615) + Answer(SetDataSize, Bytes({8})) + Answer(SetParity, Bytes({3}))
                   + Answer(SetStopSize, Bytes({2}))
            << true << QStringLiteral("parity 3 instead of 1, stop bits 2 instead of 1");
        QTest::newRow("option refused") << Bytes({IAC, DONT, OptComPort}) << true
                                        << QStringLiteral("the server does not let the line be set");
        // Answers of the wrong length are no answers.
        QTest::newRow("short baud answer")
            << Answer(SetBaudRate, Bytes({0x25, 0x8F})) + Answer(SetDataSize, Bytes({8}))
                   + Answer(SetParity, Bytes({ParityNone})) + Answer(SetStopSize, Bytes({OneStopBit}))
            << false << QString();
    }

    void theLineSettingsTheServerAnswered()
    {
        QFETCH(QByteArray, server);
        QFETCH(bool, settled);
        QFETCH(QString, refused);
        TTelnetComPortCodec codec(9615);
        const TRead read = ReadAll(codec, server);
        // Answers to line settings never show up as data, whether they are taken, refused or
        // ignored.
        QVERIFY(read.Data.isEmpty());
        QCOMPARE(codec.SettingsSettled(), settled);
        QCOMPARE(codec.RefusedSettings(), refused);
    }

    void anOverlongSubnegotiationIsDroppedAndTheDataGoesOn()
    {
        TTelnetComPortCodec codec(9615);
        QByteArray server = Bytes({IAC, SB, OptComPort, 101});
        // Ten thousand bytes of value: the codec throws the answer away rather than taking it, so
        // the baud rate stays unanswered and the settings are not settled.
        server += QByteArray(10000, '\x25');
        server += Bytes({IAC, SE, 'x'});
        const TRead read = ReadAll(codec, server);
        // The data after the closing IAC SE still arrives.
        QCOMPARE(read.Data, QByteArray("x"));
        QVERIFY(!codec.SettingsSettled());
    }

    void anUnclosedSubnegotiationEndsAtTheNextCommand()
    {
        TTelnetComPortCodec codec(9615);
        // IAC inside SB followed by WILL: the SB is dropped, the WILL read.
        const TRead read = ReadAll(codec, Bytes({IAC, SB, 44, 101, IAC, WILL, 1, 'y'}));
        QCOMPARE(read.Data, QByteArray("y"));
        QCOMPARE(read.Reply, Bytes({IAC, DONT, 1}));
    }
};

QTEST_GUILESS_MAIN(TestTelnetComPort)
#include "tst_telnetcomport.moc"
