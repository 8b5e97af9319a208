// The table of the station's values: each row's rules fit the wire field that carries the
// value, name texts the catalogue has, and agree with the project file, which reads every
// value by the row's attribute.

#include "device/devicedata.h"
#include "device/stationvalues.h"
#include "i18n/textcatalogue.h"
#include "support/testfiles.h"

#include <QStringDecoder>
#include <QTest>

class TestStationValues : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from the English texts that allowedTexts compares against.
    void init() { ResetTextsToEnglish(); }

    void everyRuleFitsItsWireAndHasItsTexts()
    {
        // Keys must be unique across the whole table.
        QSet<QString> keys;
        for (const TStationValue &value : StationValues()) {
            const QString key = QString::fromUtf16(value.Key);
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
            // File-only values have no wire field, so none of the range or text rules below apply
            // to them.
            if (value.Group == TValueGroup::FileOnly) {
                QCOMPARE(value.Encoding, TWireEncoding::None);
                continue;
            }
            // Ranges must not be negative or reversed.
            QVERIFY2(value.Min <= value.Max && value.Min >= 0, qPrintable(key));
            // The largest allowed number has its wire form: nothing is cut or wrapped.
            QVERIFY2(value.Max <= value.WireMax(), qPrintable(key));
            QVERIFY2(IsTextKey(value.CaptionKey), qPrintable(key));
            if (value.UnitKey)
                QVERIFY2(IsTextKey(value.UnitKey), qPrintable(key));
            for (const char16_t *item : value.ItemKeys)
                QVERIFY2(IsTextKey(item), qPrintable(key));
            // A list's Max is the index of its last item: two items give 0 to 1, as MonSpeak's
            // allowed text shows.
            if (!value.ItemKeys.empty())
                QCOMPARE(value.Max, qint32(value.ItemKeys.size()) - 1);
        }
        for (const TRoomTableValue &value : RoomTableValues())
            QVERIFY2(IsTextKey(value.CaptionKey), qPrintable(QString::fromUtf16(value.Key)));
    }

    void allowedTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("allowed");
        QTest::newRow("a time") << "TalkTime" << "Allowed: 10 to 600 s";
        QTest::newRow("a volume") << "ToneVoluem" << "Allowed: 1 to 15";
        QTest::newRow("a list") << "MonSpeak" << "Allowed: 0 Disabled, 1 Enabled";
    }
    void allowedTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, allowed);
        QCOMPARE(AllowedText(StationValue(key)), allowed);
    }

    // Every value of the table goes into the project file and comes back by its attribute.
    void everyValueRoundTripsThroughTheProjectFile()
    {
        TTestFolder folder;
        QVERIFY(folder.Renew());
        TDevice_VQL27X device;
        // Each wire value gets the next counter value modulo Max + 1, so it stays at or below Max
        // and differs from row to row; a row with Max 1 reached at counter 4 gets 0. File-only
        // values all get 77.
        qint32 distinct = 2;
        for (const TStationValue &value : StationValues())
            device.*value.Field = value.Group == TValueGroup::FileOnly ? 77 : distinct++ % (value.Max + 1);
        const QString path = folder.FilePath(QStringLiteral("values.ddx"));
        device.SaveToFile(path);
        // The search uses a leading space and a trailing equals sign, so the check is not passed
        // by an attribute whose name merely ends with the one sought.
        const QString text = QStringDecoder(QStringDecoder::Utf16LE).decode(ReadTestFile(path));
        TDevice_VQL27X loaded;
        loaded.LoadFromFile(path);
        for (const TStationValue &value : StationValues()) {
            const QString attribute = QString::fromUtf16(value.Attribute);
            QVERIFY2(text.contains(u' ' + attribute + u'='), qPrintable(attribute));
            // Field is a pointer to a member, read from both records.
            QCOMPARE(loaded.*value.Field, device.*value.Field);
        }
    }

    void roomTableEntryRefusals_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<char>("paramVer");
        QTest::addColumn<bool>("refused");
        // The rows below show RoomAddr accepted from 0 to 128 and refused at 129 and at -3.
        QTest::newRow("no address") << "NameList.RoomAddr" << 0 << QString() << '1' << false;
        QTest::newRow("address 128") << "NameList.RoomAddr" << 128 << QString() << '1' << false;
        QTest::newRow("address 129") << "NameList.RoomAddr" << 129 << QString() << '1' << true;
        QTest::newRow("address -3") << "NameList.RoomAddr" << -3 << QString() << '1' << true;
        QTest::newRow("router 9") << "NameList.RouterID" << 9 << QString() << '0' << true;
        // OwnerName is accepted at 20 characters and refused at 21.
        QTest::newRow("name of 20") << "NameList.OwnerName" << 0 << QString(20, u'x') << '1' << false;
        QTest::newRow("name of 21") << "NameList.OwnerName" << 0 << QString(21, u'x') << '1' << true;
        // The 8-bit layout keeps bytes: a character the code page has no single byte for.
        QTest::newRow("name of 20 wide characters, 16-bit") << "NameList.OwnerName" << 0 << QString(20, u'\u00e9') << '1'
                                                            << false;
    }
    void roomTableEntryRefusals()
    {
        QFETCH(QString, key);
        QFETCH(int, number);
        QFETCH(QString, text);
        QFETCH(char, paramVer);
        QFETCH(bool, refused);
        const TRoomTableValue &value = RoomTableValue(key);
        TNameListItem entry;
        // A room-table value is either a number or a text: when Number is set the numeric member
        // is filled, otherwise Text is.
        if (value.Number)
            entry.*value.Number = number;
        else
            entry.*value.Text = text;
        // An empty refusal text means the entry is accepted.
        QCOMPARE(!value.Refusal(entry, paramVer).isEmpty(), refused);
    }
};

QTEST_GUILESS_MAIN(TestStationValues)
#include "tst_stationvalues.moc"
