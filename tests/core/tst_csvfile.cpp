// The one CSV reader and writer of the room table and the card lists: how a file splits into
// records of values, which line each record begins on, and what a writer writes.

#include "core/csvfile.h"

#include <QTest>

namespace {

// A record as "line: value|value", a quoted value in <>.
QStringList Dump(const QList<TCsvRecord> &records)
{
    QStringList dump;
    for (const TCsvRecord &record : records) {
        QStringList cells;
        for (const TCsvCell &cell : record.Cells)
            cells.append(cell.Quoted ? u'<' + cell.Text + u'>' : cell.Text);
        // Line is where a record begins, so a quoted value spanning lines makes the next record's
        // number jump.
        dump.append(QString::number(record.Line) + QStringLiteral(": ") + cells.join(u'|'));
    }
    return dump;
}

} // namespace

class TestCsvFile : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives raw bytes and the records expected as Dump lines.
    void filesSplitIntoRecords_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("byte-order mark, CR LF, last line without a break")
            << QByteArray("\xEF\xBB\xBF" "a,b\r\n1,2") << QStringList{"1: a|b", "2: 1|2"};
        // A semicolon in the first line makes it the separator for the whole file, so "1,5" stays
        // one value.
        QTest::newRow("semicolons when the first line has one; commas are then text")
            << QByteArray("a;b\n1,5;2\n") << QStringList{"1: a|b", "2: 1,5|2"};
        QTest::newRow("CR alone and LF alone end a line")
            << QByteArray("a\r1\n2\r\n3") << QStringList{"1: a", "2: 1", "3: 2", "4: 3"};
        QTest::newRow("quotes hold separators, doubled quotes and line breaks")
            << QByteArray("a,b\n\"x,\"\"y\"\"\",\"two\r\nlines\"\n3,4\n")
            << QStringList{"1: a|b", "2: <x,\"y\">|<two\r\nlines>", "4: 3|4"};
        QTest::newRow("blanks before an opening quote are dropped, blanks after a value kept")
            << QByteArray("a,b\n  \"x, y\" ,z \n") << QStringList{"1: a|b", "2: <x, y >|z "};
        QTest::newRow("a quote inside an unquoted value is text")
            << QByteArray("a\nx\"y\"\n") << QStringList{"1: a", "2: x\"y\""};
        QTest::newRow("an empty line is a record of one empty value")
            << QByteArray("a\n\n1\n") << QStringList{"1: a", "2: ", "3: 1"};
        // Without a closing quote, everything to the end of the file, including both line breaks,
        // becomes one quoted value.
        QTest::newRow("an unclosed quote runs to the end of the file")
            << QByteArray("a\n\"x\ny\n") << QStringList{"1: a", "2: <x\ny\n>"};
    }
    void filesSplitIntoRecords()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, records);
        QCOMPARE(Dump(ReadCsv(file)), records);
    }

    void blankRecords()
    {
        // Record 2 holds only blanks and a control character, record 3 is a quoted empty value,
        // and record 4 has text in its second value, so only records 2 and 3 count as blank.
        const QList<TCsvRecord> records = ReadCsv(QByteArray("a\n \t,\x01\n\"\"\n,x\n"));
        QCOMPARE(records.size(), 4);
        QVERIFY(!IsBlankRecord(records[0]));
        QVERIFY(IsBlankRecord(records[1]));
        QVERIFY(IsBlankRecord(records[2]));
        QVERIFY(!IsBlankRecord(records[3]));
    }

    void writtenFilesReadBack()
    {
        const QList<QStringList> lines{{"Name", "Note"}, {"=SUM(A1)", "two\nlines, \"quoted\""}, {" lead", ""}};
        const QByteArray file = WriteCsv(lines, u',');
        // The writer starts with a UTF-8 byte-order mark, ends lines with CR LF, and puts an
        // apostrophe before a formula.
        QVERIFY(file.startsWith("\xEF\xBB\xBF" "Name,Note\r\n'=SUM(A1),"));
        QVERIFY(file.endsWith("\r\n"));
        QCOMPARE(Dump(ReadCsv(file)),
                 QStringList({"1: Name|Note", "2: '=SUM(A1)|<two\nlines, \"quoted\">", "4: < lead>|"}));
    }

    // Where the decimal sign is a comma, spreadsheets split lines at semicolons; the file
    // the tool writes there reads back as it was.
    void theSeparatorFollowsTheDecimalSign_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "Name,Voltage";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "Name;Voltage";
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << "Name;Voltage";
        QTest::newRow("C") << QLocale::c() << "Name,Voltage";
    }
    // The default locale is restored straight after writing, before any compare can return early.
    void theSeparatorFollowsTheDecimalSign()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, firstLine);
        QLocale::setDefault(locale);
        const QByteArray file = WriteCsv({{"Name", "Voltage"}, {"Flat 1; upstairs", "12,5"}});
        QLocale::setDefault(QLocale::c());
        QVERIFY(file.startsWith("\xEF\xBB\xBF" + firstLine.toUtf8() + "\r\n"));
        // "12,5" comes back quoted under every locale, so a value holding a comma is quoted even
        // where the separator is a semicolon.
        QCOMPARE(Dump(ReadCsv(file)), QStringList({"1: Name|Voltage", "2: <Flat 1; upstairs>|<12,5>"}));
    }
};

QTEST_MAIN(TestCsvFile)
#include "tst_csvfile.moc"
