#include "bus/busportchoice.h"

#include <QTest>

class TestBusPortChoice : public QObject
{
    Q_OBJECT

private slots:
    // Kind and canonical are read only for rows whose valid column is true.
    void portTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("canonical");
        auto row = [](const char *name, const char *text, bool valid, TBusPortKind kind, const char *canonical) {
            QTest::newRow(name) << QString::fromUtf8(text) << valid << int(kind) << QString::fromUtf8(canonical);
        };
        // A bare number or a COM name in any case becomes COM plus the number; the rows put the
        // accepted range at 1 to 255.
        row("number", "3", true, TBusPortKind::ComNumber, "COM3");
        row("COM name", "com12", true, TBusPortKind::ComNumber, "COM12");
        row("largest number", "COM255", true, TBusPortKind::ComNumber, "COM255");
        row("number 0", "COM0", false, TBusPortKind::ComNumber, "");
        row("number too large", "256", false, TBusPortKind::ComNumber, "");
        row("device path", "/dev/ttyUSB0", true, TBusPortKind::DevicePath, "/dev/ttyUSB0");
        row("raw tcp", "tcp://192.168.1.50:4001", true, TBusPortKind::Tcp, "tcp://192.168.1.50:4001");
        // Surrounding spaces go and the scheme is lower-cased, while the host name stays as
        // written.
        row("rfc2217 by name", " RFC2217://riser-box.local:2000 ", true, TBusPortKind::Rfc2217,
            "rfc2217://riser-box.local:2000");
        row("ipv6", "tcp://[::1]:2000", true, TBusPortKind::Tcp, "tcp://[::1]:2000");
        row("no port", "tcp://host", false, TBusPortKind::Tcp, "");
        // Together with the next row this bounds the port to 1 to 65535.
        row("port 0", "tcp://host:0", false, TBusPortKind::Tcp, "");
        row("port too large", "tcp://host:65536", false, TBusPortKind::Tcp, "");
        row("no host", "rfc2217://:2000", false, TBusPortKind::Rfc2217, "");
        // An IPv6 host needs brackets, and the address may hold nothing but host and port: no
        // path, user or other scheme.
        row("ipv6 without brackets", "tcp://::1:2000", false, TBusPortKind::Tcp, "");
        row("path in the address", "tcp://host/x:2000", false, TBusPortKind::Tcp, "");
        row("user in the address", "tcp://user@host:2000", false, TBusPortKind::Tcp, "");
        row("other scheme", "udp://host:2000", false, TBusPortKind::Tcp, "");
        row("empty", "", false, TBusPortKind::ComNumber, "");
        row("lone slash", "/", false, TBusPortKind::DevicePath, "");
    }

    void portTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, kind);
        QFETCH(QString, canonical);
        const std::optional<TBusPortChoice> choice = ParseBusPort(text);
        QCOMPARE(choice.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(int(choice->Kind), kind);
        QCOMPARE(BusPortText(*choice), canonical);
        // What the text says reads back to the same choice.
        QCOMPARE(ParseBusPort(BusPortText(*choice)), choice);
    }
};

QTEST_GUILESS_MAIN(TestBusPortChoice)
#include "tst_busportchoice.moc"
