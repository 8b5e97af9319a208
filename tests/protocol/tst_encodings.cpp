#include "core/ansicodepage.h"
#include "protocol/encodings.h"
#include "core/tickcount.h"

#include <QTest>
#include <QThread>

class TestEncodings : public QObject
{
    Q_OBJECT
private slots:
    void packedDigits_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("12 in one byte") << qint64(12) << 1 << QByteArray("\x42");
        QTest::newRow("1 in two bytes") << qint64(1) << 2 << QByteArray("\x30\x31");
        QTest::newRow("2000") << qint64(2000) << 2 << QByteArray("\x50\x30");
        QTest::newRow("0") << qint64(0) << 2 << QByteArray("\x30\x30");
        QTest::newRow("99") << qint64(99) << 1 << QByteArray("\xC9");
        QTest::newRow("12345678") << qint64(12345678) << 4 << QByteArray("\x42\x64\x86\xA8");
        QTest::newRow("16777215") << qint64(16777215) << 4 << QByteArray("\x46\xA7\xA2\x45");
    }
    void packedDigits()
    {
        QFETCH(qint64, value);
        QFETCH(int, count);
        QFETCH(QByteArray, bytes);
        QCOMPARE(IntToPackedDigits(value, count), bytes);
        QCOMPARE(PackedDigitsToInt(bytes), value);
    }

    void packedDigitsKeepTheLastDigitsOfATooLongValue()
    {
        QCOMPARE(IntToPackedDigits(12345, 2), QByteArray("\x53\x75"));
        QCOMPARE(IntToPackedDigits(100, 1).size(), 1);
        QVERIFY_THROWS_EXCEPTION(EConvertError, IntToPackedDigits(-1, 2));
    }

    void packedDigitsRejectNonDigits()
    {
        QVERIFY_THROWS_EXCEPTION(EConvertError, PackedDigitsToInt(QByteArray("\x3A")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, PackedDigitsToInt(QByteArray()));
        QVERIFY_THROWS_EXCEPTION(EConvertError, PackedDigitsToInt(QByteArray("\x02")));
        QCOMPARE(PackedDigitsToText(QByteArray("\x46\xA7\xA2\x45")), QByteArray("16777215"));
        QCOMPARE(PackedDigitsToText(QByteArray("\xFF\xFF")), QByteArray("CFCF"));
    }

    void zeroStrAndHex()
    {
        QCOMPARE(IntToZeroStr(5, 3), QString("005"));
        QCOMPARE(IntToZeroStr(1234, 3), QString("1234"));
        QCOMPARE(IntToZeroAnsiStr(12, 4), QByteArray("0012"));
        QCOMPARE(BytesToHex(QByteArray("\x02\xB1")), QByteArray("02B1"));
    }

    void tickDiffAcrossTheWrap()
    {
        SetTickOffset(0);
        SetTickOffset(quint32(0xFFFFFFF0u - GetTickCount()));
        const quint32 start = GetTickCount();
        QThread::msleep(40);
        QVERIFY(GetTickCount() < start); // the counter really wrapped
        const quint32 elapsed = TickDiff(start);
        QVERIFY2(elapsed >= 40 && elapsed < 1000, qPrintable(QString::number(elapsed)));
        SetTickOffset(0);
    }

    void roundDecimals_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("12.3456") << 2 << 12.3456 << 12.35;
        QTest::newRow("half away from zero") << 1 << 0.25 << 0.3;
        QTest::newRow("negative") << 1 << -0.25 << -0.3;
        QTest::newRow("12.345 printed") << 2 << 12.345 << 12.35;
        QTest::newRow("carry") << 1 << 9.96 << 10.0;
        QTest::newRow("zero decimals") << 0 << 2.5 << 3.0;
    }
    void roundDecimals()
    {
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(RoundDecimals(decimals, value), expected);
    }

    void codePageFollowsTheLocale()
    {
        QCOMPARE(AnsiCodePageForLocale(QLocale(QLocale::English)), QByteArray("windows-1252"));
        QCOMPARE(AnsiCodePageForLocale(QLocale(QLocale::Russian)), QByteArray("windows-1251"));
        QCOMPARE(AnsiCodePageForLocale(QLocale(QLocale::Slovak)), QByteArray("windows-1250"));
        QCOMPARE(AnsiCodePageForLocale(QLocale(QLocale::Turkish)), QByteArray("windows-1254"));
    }

    void ansiTextRoundTrip()
    {
        SetAnsiCodePage("windows-1252");
        QCOMPARE(AnsiToText(QByteArray("\x80\xE9")), QString::fromUtf8("€é"));
        QCOMPARE(TextToAnsi(QString::fromUtf8("€é")), QByteArray("\x80\xE9"));
        QCOMPARE(TextToAnsi(QString::fromUtf8("aж")), QByteArray("a?"));
        SetAnsiCodePage("windows-1251");
        QCOMPARE(AnsiToText(QByteArray("\xC0")), QString::fromUtf8("А"));
        SetAnsiCodePage({});
    }
};

QTEST_GUILESS_MAIN(TestEncodings)
#include "tst_encodings.moc"
