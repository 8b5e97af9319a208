// The pending bus log: bounded, the newest lines kept in order, emptied when taken.

#include "bus/buslog.h"

#include <QTest>

class TestBusLog : public QObject
{
    Q_OBJECT

private slots:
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
        QVERIFY(log.Take().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBusLog)
#include "tst_buslog.moc"
