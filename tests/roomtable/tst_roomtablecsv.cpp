// The room table's CSV reader and writer: one rule for the blanks around a text, applied to
// the length check and to what is stored alike; lines of nothing are skipped; cells a
// spreadsheet would run are written neutralised and read back as they were.

#include "support/programstate.h"
#include "support/testfiles.h"
#include "roomtable/roomtablecsv.h"

#include <QTest>

namespace {

// Field name and value per taken column, one list per row.
using TRowTexts = QList<QStringList>;

TRowTexts TextsOf(const std::vector<TRoomTableRow> &rows, const QStringList &fields)
{
    TMemoryTable table;
    DeclareRoomTableFields(table);
    TRowTexts texts;
    for (const TRoomTableRow &row : rows) {
        QStringList values;
        for (const QString &name : fields)
            values.append(row[table.FieldByName(name).Index()].toString());
        texts.append(values);
    }
    return texts;
}

} // namespace

class TestRoomTableCsv : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        ResetProgramState(FFolder.Path());
    }

    void importTakesEachTextAsWritten_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<TRowTexts>("rows");
        // 22 characters, 20 without the two leading blanks: all of it is kept.
        QTest::newRow("name after leading blanks")
            << QByteArray("UserName\n  ABCDEFGHIJKLMNOPQ XY\n") << QStringList{"UserName"}
            << TRowTexts{{"ABCDEFGHIJKLMNOPQ XY"}};
        QTest::newRow("line of 0x01") << QByteArray("UserName\n\x01\n") << QStringList{"UserName"} << TRowTexts{};
        QTest::newRow("line of 0x00") << QByteArray("UserName\n\0\n", 11) << QStringList{"UserName"} << TRowTexts{};
        QTest::newRow("line of 0x1C and blanks, between rows")
            << QByteArray("UserName,RoomAddr\nAnna,1\n \x1c\t,\x01\nBen,2\n") << QStringList{"UserName", "RoomAddr"}
            << TRowTexts{{"Anna", "1"}, {"Ben", "2"}};
        QTest::newRow("values only in columns not taken")
            << QByteArray("UserName,Remark\n,x\nAnna,y\n") << QStringList{"UserName"} << TRowTexts{{"Anna"}};
        QTest::newRow("nothing but numbers that count as empty")
            << QByteArray("UserName,RouterID,GatewayID\n,0,0\nAnna,0,3\n") << QStringList{"UserName", "RouterID", "GatewayID"}
            << TRowTexts{{"Anna", "", "3"}};
        QTest::newRow("room number and user code at full length after blanks")
            << QByteArray("UserName;RoomNo;UserCode\nAnna;\t1234567890 ;  ABCDEFGH\x01\n")
            << QStringList{"UserName", "RoomNo", "UserCode"} << TRowTexts{{"Anna", "1234567890", "ABCDEFGH"}};
        // Quotes say the leading blanks belong to the text (an export quotes such a text).
        QTest::newRow("quoted leading blanks are kept")
            << QByteArray("UserName,UserCode\n\"  Anna \x01 \",\"  7\"\n") << QStringList{"UserName", "UserCode"}
            << TRowTexts{{"  Anna", "  7"}};
        QTest::newRow("neutralised cells")
            << QByteArray("UserName,RoomNo,UserCode\n'=1+2,'-A,\"'@x\"\n'hello,-12,'-5\n")
            << QStringList{"UserName", "RoomNo", "UserCode"} << TRowTexts{{"=1+2", "-A", "@x"}, {"'hello", "-12", "'-5"}};
    }
    void importTakesEachTextAsWritten()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, fields);
        QFETCH(TRowTexts, rows);
        QCOMPARE(TextsOf(RoomTableRowsFromCsv(contents), fields), rows);
    }

    void aTextLongerThanItsColumnIsRefusedWithItsRow_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("column");
        QTest::newRow("name") << QByteArray("UserName\nAnna\n  ABCDEFGHIJKLMNOPQ XYZ \n") << 3 << "Name";
        QTest::newRow("room number") << QByteArray("UserName,RoomNo\nAnna,  12345678901\n") << 2 << "Room No.";
        QTest::newRow("user code") << QByteArray("UserName,UserCode\nAnna,\x01" "123456789\n") << 2 << "User Code";
        QTest::newRow("quoted name with its leading blanks")
            << QByteArray("UserName\n\"  ABCDEFGHIJKLMNOPQ XY\"\n") << 2 << "Name";
        // The apostrophe an export adds does not count.
        QTest::newRow("neutralised name") << QByteArray("UserName\n'=ABCDEFGHIJKLMNOPQRST\n") << 2 << "Name";
        // Not a blank line: the value would be lost unseen.
        QTest::newRow("a value beyond the header after a blank") << QByteArray("UserName\n\x01,x\n") << 2 << QString();
    }
    void aTextLongerThanItsColumnIsRefusedWithItsRow()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, row);
        QFETCH(QString, column);
        try {
            RoomTableRowsFromCsv(contents);
            QFAIL("the file was taken");
        } catch (const ERoomTableImport &refusal) {
            QCOMPARE(refusal.Row, row);
            if (!column.isEmpty())
                QVERIFY2(refusal.Reason.contains(u'[' + column + u']'), qPrintable(refusal.Reason));
            QVERIFY2(ImportRefusalText(refusal).contains(QStringLiteral("Row %1 of the file is refused").arg(row)),
                     qPrintable(ImportRefusalText(refusal)));
        }
    }

    void anExportIsNeutralisedAndReadsBackUnchanged()
    {
        TMemoryTable table;
        DeclareRoomTableFields(table);
        table.CreateDataSet();
        const QList<QStringList> texts{{"=HYPERLINK(\"x\",\"y\")", "@A1", "+1"},
                                       {"-2+3", "'=x", "-12"},
                                       {"Anna", "'hello", "12"}};
        for (const QStringList &row : texts) {
            table.Append();
            table.FieldByName(RoomTableField::UserName).SetAsString(row[0]);
            table.FieldByName(RoomTableField::UserCode).SetAsString(row[1]);
            table.FieldByName(RoomTableField::RoomNo).SetAsString(row[2]);
            table.FieldByName(RoomTableField::RoomAddr).SetAsInteger(5);
            table.Post();
        }
        const QByteArray exported = RoomTableToCsv(table);
        QCOMPARE(exported,
                 QByteArray("\xEF\xBB\xBF" "RoomAddr,UserCode,UserName,RoomNo,RouterID,GatewayID\r\n"
                            "5,'@A1,\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\",+1,,\r\n"
                            "5,''=x,'-2+3,-12,,\r\n"
                            "5,'hello,Anna,12,,\r\n"));
        const std::vector<TRoomTableRow> back = RoomTableRowsFromCsv(exported);
        const QStringList fields{"UserName", "UserCode", "RoomNo", "RoomAddr"};
        TRowTexts expected;
        for (const QStringList &row : texts)
            expected.append(row + QStringList{"5"});
        QCOMPARE(TextsOf(back, fields), expected);
    }
};

QTEST_MAIN(TestRoomTableCsv)
#include "tst_roomtablecsv.moc"
