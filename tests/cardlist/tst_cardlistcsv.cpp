// The card list's CSV reader and writer: the readers' rule for blanks, lines of nothing
// skipped, records over several lines, cells a spreadsheet would run written neutralised, and a list that reads back as
// it was written.

#include "cardlist/cardlistcsv.h"

#include <QTest>

namespace {

const QString MasterAdd = QStringLiteral("00000001");
const QString MasterDel = QStringLiteral("00000002");

QStringList Taken(const TCsvCards &read)
{
    QStringList cards;
    for (const TCsvCard &row : read.Cards)
        cards.append(QStringLiteral("%1:%2/%3").arg(row.Line).arg(row.Card.CardNo, row.Card.UserCode));
    return cards;
}

QStringList Refused(const TCsvCards &read)
{
    QStringList lines;
    for (const TCsvRefusal &refusal : read.Refused)
        lines.append(QStringLiteral("%1:%2").arg(refusal.Line).arg(refusal.Key));
    return lines;
}

} // namespace

class TestCardListCsv : public QObject
{
    Q_OBJECT

private slots:
    void linesAreReadUnderTheBlankRule_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QStringList>("refused");
        QTest::newRow("lines of control characters are blank")
            << QByteArray("CardNo\n\x01\n\0\n\x1c\r\n00012345\n", 23) << QStringList{"5:00012345/00"} << QStringList{};
        QTest::newRow("control characters and blanks around values")
            << QByteArray("CardNo,UserCode\n\x01 00012345 \x01,\t5 \n") << QStringList{"2:00012345/05"} << QStringList{};
        QTest::newRow("a neutralised user code") << QByteArray("CardNo;UserCode\n00012345;'-1\n") << QStringList{}
                                                 << QStringList{"2:APP_UserCodeError"};
        // As a spreadsheet writes a list with a note column: the numbers are the lines the
        // records begin on.
        QTest::newRow("a note with a line break in quotes")
            << QByteArray("CardNo,Note,UserCode\n00012345,\"first\nsecond\",3\n00012346,,4\n") << QStringList{"2:00012345/03", "4:00012346/04"}
            << QStringList{};
        QTest::newRow("lines ended by CR alone")
            << QByteArray("CardNo\r00012345\r00012346\r") << QStringList{"2:00012345/00", "3:00012346/00"} << QStringList{};
        QTest::newRow("lines of separators only are blank")
            << QByteArray("CardNo,UserCode\n,\n;\n00012345,\n") << QStringList{"4:00012345/00"}
            << QStringList{"3:APP_CardNoLengthError"};
        QTest::newRow("a quoted value after blanks")
            << QByteArray("CardNo, UserCode\n \"00012345\", \"7\"\n") << QStringList{"2:00012345/07"} << QStringList{};
    }
    void linesAreReadUnderTheBlankRule()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, taken);
        QFETCH(QStringList, refused);
        const TCsvCards read = CardsFromCsv(contents, MasterAdd, MasterDel);
        QCOMPARE(Taken(read), taken);
        QCOMPARE(Refused(read), refused);
    }

    void anExportIsNeutralisedAndReadsBack()
    {
        // A card file is taken as it stands, so its numbers may be anything.
        const TCardList fromCardFile{{"=1+2", TCardItem{"@x", "=1+2", "Eve"}}, {"-5", TCardItem{"00", "-5", {}}}};
        QCOMPARE(CardsToCsv(fromCardFile), QByteArray("\xEF\xBB\xBF" "CardNo,UserCode\r\n'=1+2,'@x\r\n-5,00\r\n"));

        const TCardList cards{{"00012345", TCardItem{"05", "00012345", {}}}, {"16777214", TCardItem{"32", "16777214", {}}}};
        const QByteArray exported = CardsToCsv(cards);
        const TCsvCards read = CardsFromCsv(exported, MasterAdd, MasterDel);
        QCOMPARE(Taken(read), QStringList({"2:00012345/05", "3:16777214/32"}));
        QVERIFY(read.Refused.empty());
    }
};

QTEST_MAIN(TestCardListCsv)
#include "tst_cardlistcsv.moc"
