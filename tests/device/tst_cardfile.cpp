/*
 * Checks that TDevice_VQL27X::SaveCardList and LoadCardList keep a card list and its two
 * master-card numbers across a file round trip. The saved file is UTF-16 LE with a byte-order mark
 * and an XML declaration naming "Unicode" as the encoding. Its elements are Root, then
 * AccessControl carrying MCard_Add and MCard_Del, then one Access element per card. Reading takes
 * only that structure, whatever the children are called, and accepts UTF-16 BE too. Rejected files
 * throw EFileError without touching the caller's master-card strings, and a missing file gives an
 * empty list. Each test starts in a renewed FFolder.
 */
#include "device/devicedata.h"
#include "device/devicefileerror.h"
#include "support/testfiles.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

// TCardList is used as a QFETCH column type, which needs it registered with the meta-type system.
Q_DECLARE_METATYPE(TCardList)

namespace {
// Items are written as {user code, card number, owner}, as the reading rows show; each pair is
// keyed by the item's card number and keeps the given order.
TCardList Cards(std::initializer_list<TCardItem> items)
{
    TCardList cards;
    for (const TCardItem &item : items)
        cards.emplace_back(item.CardNo, item);
    return cards;
}
}

class TestCardFile : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;

    QString FilePath(const QString &name) const { return FFolder.FilePath(name); }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
    }

    void roundTrip_data()
    {
        QTest::addColumn<TCardList>("cards");
        QTest::addColumn<QString>("masterAdd");
        QTest::addColumn<QString>("masterDel");
        QTest::newRow("backup of a device") << Cards({{"01", "00012345", ""}, {"32", "16777214", ""}, {"00", "00000001", ""}})
                                            << "00000000" << "00000000";
        QTest::newRow("from the card-file page") << Cards({{"05", "12345678", ""}}) << "" << "";
        // The owner holds XML markup characters and the two entries are identical, so this row
        // shows escaping on write and that duplicates are neither merged nor dropped.
        QTest::newRow("owners and duplicates kept as they stand")
            << Cards({{"07", "12345678", QStringLiteral("J\u00f6rg <&\">")}, {"07", "12345678", "x"}}) << "87654321" << "";
        // An empty list still writes Root and AccessControl, which is why the expected outline
        // always starts with those two lines.
        QTest::newRow("empty list") << TCardList() << "" << "";
    }
    void roundTrip()
    {
        QFETCH(TCardList, cards);
        QFETCH(QString, masterAdd);
        QFETCH(QString, masterDel);
        const QString path = FilePath("cards.acd");
        TDevice_VQL27X::SaveCardList(cards, masterAdd, masterDel, path);

        const QByteArray bytes = ReadTestFile(path);
        // FF FE is the UTF-16 little-endian byte-order mark.
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QStringDecoder utf16(QStringConverter::Utf16LE);
        // The first two bytes are skipped so the decoder sees only the text after the mark.
        QVERIFY(QString(utf16.decode(bytes.mid(2))).startsWith(R"(<?xml version="1.0" encoding="Unicode"?>)"));
        // Each outline line holds an element's depth, name and attribute names, as the expected
        // strings show; every card adds the same depth-2 line.
        QStringList layout{"0 Root", "1 AccessControl MCard_Add MCard_Del"};
        for (std::size_t i = 0; i < cards.size(); ++i)
            layout.append("2 Access CardNo UserCode CardOwner");
        QCOMPARE(XmlOutline(bytes, false), layout);

        // The sentinel text shows whether LoadCardList wrote the master cards: an empty masterAdd
        // must come back as an empty string, not as "unchanged".
        QString readAdd = "unchanged";
        QString readDel = "unchanged";
        QVERIFY(TDevice_VQL27X::LoadCardList(path, readAdd, readDel) == cards);
        QCOMPARE(readAdd, masterAdd);
        QCOMPARE(readDel, masterDel);
    }

    void readingTakesTheStructureOnly_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<TCardList>("cards");
        QTest::addColumn<QString>("masterAdd");
        QTest::newRow("Access without UserCode")
            << QByteArray(R"(<Root><AccessControl MCard_Add="1"><Access CardNo="00000005"/></AccessControl></Root>)")
            << Cards({{"", "00000005", ""}}) << "1";
        // Here AccessControl has no master-card attributes and its first child is called Card.
        // Both children are still read, a missing attribute becomes an empty string, and MCard_Add
        // is set to empty.
        QTest::newRow("no master-card attributes, children of any name")
            << QByteArray("<?xml version=\"1.0\"?>\r\n<Root>\r\n  <AccessControl>\r\n    <Card CardNo=\"1\" UserCode=\"02\"/>\r\n"
                          "    <Access UserCode=\"03\" CardOwner=\"o\"></Access>\r\n  </AccessControl>\r\n</Root>\r\n")
            << Cards({{"02", "1", ""}, {"03", "", "o"}}) << "";
        QStringEncoder utf16be(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        QTest::newRow("UTF-16 BE")
            << QByteArray(utf16be.encode(R"(<?xml version="1.0" encoding="UTF-16"?><Root><AccessControl MCard_Add="9"/></Root>)"))
            << TCardList() << "9";
    }
    void readingTakesTheStructureOnly()
    {
        QFETCH(QByteArray, content);
        QFETCH(TCardList, cards);
        QFETCH(QString, masterAdd);
        const QString path = FilePath("variant.acd");
        WriteTestFile(path, content);
        QString readAdd = "unchanged";
        QString readDel = "unchanged";
        QVERIFY(TDevice_VQL27X::LoadCardList(path, readAdd, readDel) == cards);
        QCOMPARE(readAdd, masterAdd);
        // None of these rows carries MCard_Del, so reading always clears it to an empty string.
        QCOMPARE(readDel, QString());
    }

    void rejectedFilesLeaveTheMasterCardsAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        // True means the XML parsed but lacked the expected structure (text key APP_InvalidFile);
        // false means the parser itself refused the file.
        QTest::addColumn<bool>("invalidFile"); // else a parser error
        QTest::newRow("Root without AccessControl") << QByteArray("<Root><Access CardNo=\"1\"/></Root>") << true;
        QTest::newRow("document element not Root") << QByteArray("<Cards><AccessControl/></Cards>") << true;
        QTest::newRow("not well-formed") << QByteArray("<Root><AccessControl><Access CardNo=\"1\"></Root>") << false;
        // A document type declaration is refused as a parser error, not reported as an invalid
        // file.
        QTest::newRow("DTD") << QByteArray("<!DOCTYPE Root SYSTEM \"http://example.invalid/x.dtd\"><Root><AccessControl/></Root>")
                             << false;
    }
    void rejectedFilesLeaveTheMasterCardsAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, invalidFile);
        const QString path = FilePath("rejected.acd");
        WriteTestFile(path, content);
        QString readAdd = "unchanged";
        QString readDel = "unchanged";
        // LoadCardList must throw for every row; returning normally fails the test.
        try {
            TDevice_VQL27X::LoadCardList(path, readAdd, readDel);
            QFAIL("the file was taken");
        } catch (const EFileError &e) {
            QCOMPARE(e.TextKey() == "APP_InvalidFile", invalidFile);
            QVERIFY(!e.UserText().isEmpty());
        }
        // The throw must come before the master-card strings are written, so the sentinels
        // survive.
        QCOMPARE(readAdd, "unchanged");
        QCOMPARE(readDel, "unchanged");
    }

    void missingFileGivesAnEmptyList()
    {
        QString readAdd = "unchanged";
        QString readDel = "unchanged";
        // An absent file is not an error: the list is empty and the master-card strings stay as
        // they were.
        QVERIFY(TDevice_VQL27X::LoadCardList(FilePath("nowhere.acd"), readAdd, readDel).empty());
        QCOMPARE(readAdd, "unchanged");
        QCOMPARE(readDel, "unchanged");
    }
};

QTEST_GUILESS_MAIN(TestCardFile)
#include "tst_cardfile.moc"
