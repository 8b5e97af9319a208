// The pending bus log: bounded, the newest lines kept in order, emptied when taken.

#include "bus/buslog.h"

#include <QTest>

class TestBusLog : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheNewestLinesUpToItsBound()
    {
        TakeLogLines();
        for (qsizetype i = 0; i < MaxPendingLogLines + 5; ++i)
            AppendLogLine(FormatLogLine(QByteArray(1, char(i)), quint32(i)));
        const QStringList lines = TakeLogLines();
        QCOMPARE(lines.size(), MaxPendingLogLines);
        QCOMPARE(lines.first(), FormatLogLine(QByteArray(1, char(5)), 5));
        QCOMPARE(lines.last(), FormatLogLine(QByteArray(1, char(MaxPendingLogLines + 4)), quint32(MaxPendingLogLines + 4)));
        QVERIFY(TakeLogLines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBusLog)
#include "tst_buslog.moc"
