// The bus map's model: tiles, voltages and the low-voltage line as the Debug page's rows
// give them, in the current language.

#include "busmapstates.h"

#include "griddata/floatfield.h"
#include "griddata/integerfield.h"
#include "griddata/memorytable.h"
#include "griddata/widestringfield.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "workbench/busmap/busmapmodel.h"

#include <QTest>

namespace {

const QStringList TextFields = {"Address", "Online", "WorkVoltage", "StandbyVoltage"};

// The Debug page's result table with the fields the map reads, its titles in English.
class TResultRows : public TMemoryTable
{
public:
    TResultRows()
    {
        AddField<TWideStringField>(QStringLiteral("Address"), 2).SetDisplayLabel("User Code");
        AddField<TIntegerField>(QStringLiteral("Online")).SetDisplayLabel("Online");
        AddField<TFloatField>(QStringLiteral("WorkVoltage")).SetDisplayLabel("Working Voltage");
        AddField<TFloatField>(QStringLiteral("StandbyVoltage")).SetDisplayLabel("Standby Voltage");
        CreateDataSet();
    }

    // "17 0 15.5 20.6": address, Online value and, when given, working and standby volts.
    void Add(const QString &row)
    {
        const QStringList words = row.split(u' ');
        Append();
        FieldByName("Address").SetAsString(words.at(0).rightJustified(2, u'0'));
        FieldByName("Online").SetAsInteger(words.at(1).toInt());
        if (words.size() > 3) {
            FieldByName("WorkVoltage").SetAsFloat(words.at(2).toDouble());
            FieldByName("StandbyVoltage").SetAsFloat(words.at(3).toDouble());
        }
        Post();
    }
};

TBusMapModel ModelOf(int first, int last, bool voltages, const QStringList &rows, double threshold = 16.0)
{
    TResultRows table;
    for (const QString &row : rows)
        table.Add(row);
    TBusMapModel model;
    model.SetThreshold(threshold);
    model.SetRange(first, last, voltages);
    model.TakeRows(table, TextFields);
    return model;
}

} // namespace

class TestBusMapModel : public QObject
{
    Q_OBJECT

private slots:
    void init() { ResetTextsToEnglish(); }
    void cleanup()
    {
        LanguageStrings.Clear();
        ResetTextsToEnglish();
    }

    void tilesFollowTheRows_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("voltages");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QList<int>>("low");
        QTest::addColumn<QString>("line");
        QTest::newRow("before a scan") << 1 << 4 << false << QStringList{} << "...." << QList<int>{} << "";
        QTest::newRow("empty range") << 5 << 3 << true << QStringList{} << "" << QList<int>{} << "";
        QTest::newRow("online check") << 1 << 3 << false << QStringList{"1 0", "2 1", "3 2"} << "o-x" << QList<int>{}
                                      << "";
        QTest::newRow("diagnose under way") << 1 << 4 << true << QStringList{"1 0 18.2 20.6", "2 1"} << "o-.."
                                            << QList<int>{} << "No monitor below 16.0 V";
        QTest::newRow("one below in work") << 1 << 3 << true << QStringList{"1 0 15.9 20.6", "2 0 18 19", "3 2"} << "oox"
                                           << QList<int>{1} << "1 monitor below 16.0 V: 1";
        // Standby low, a working reading of 0 (a failed measurement is no good voltage
        // either), and readings right on the threshold, which are not below it.
        QTest::newRow("two below") << 16 << 24 << true
                                   << QStringList{"17 0 17.0 15.5", "20 0 16.0 16.0", "23 0 0 19.0", "24 1"} << ".o..o..o-"
                                   << QList<int>{17, 23} << "2 monitors below 16.0 V: 17, 23";
        QTest::newRow("rows outside the range, unknown state") << 2 << 3 << true << QStringList{"1 0 10 10", "2 7"}
                                                               << "x." << QList<int>{} << "No monitor below 16.0 V";
        QTest::newRow("address 32") << 31 << 32 << true << QStringList{"31 1", "32 0 12.5 14"} << "-o" << QList<int>{32}
                                    << "1 monitor below 16.0 V: 32";
    }
    void tilesFollowTheRows()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(bool, voltages);
        QFETCH(QStringList, rows);
        QFETCH(QString, states);
        QFETCH(QList<int>, low);
        QFETCH(QString, line);
        const TBusMapModel model = ModelOf(first, last, voltages, rows);
        QCOMPARE(BusMapStates(model), states);
        for (int i = 0; i < model.Tiles().size(); ++i)
            QCOMPARE(model.Tiles().at(i).Address, first + i);
        QCOMPARE(model.LowAddresses(), low);
        QCOMPARE(model.LowVoltageLine(), line);
        // Each answered tile points at its row; the bars come with a diagnose only.
        for (int row = 0; row < rows.size(); ++row) {
            const QStringList words = rows.at(row).split(u' ');
            const TBusMapTile *tile = model.TileOf(words.at(0).toInt());
            if (!tile)
                continue;
            QCOMPARE(tile->Row, row);
            QCOMPARE(tile->WorkVoltage.has_value(), voltages && words.size() > 3 && words.at(1) == "0");
            if (tile->WorkVoltage) {
                QCOMPARE(*tile->WorkVoltage, words.at(2).toDouble());
                QCOMPARE(*tile->StandbyVoltage, words.at(3).toDouble());
                QCOMPARE(tile->StandbyText, QString::number(words.at(3).toDouble()));
            }
        }
    }

    void anOnlineCheckShowsNoBarsEvenWithVoltagesInTheRows()
    {
        const TBusMapModel model = ModelOf(1, 1, false, {"1 0 5 5"});
        QVERIFY(!model.Tiles().at(0).WorkVoltage && !model.Tiles().at(0).Low);
        QVERIFY(model.LowVoltageLine().isEmpty());
    }

    void theScaleIsCommonToAllBars_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<double>("top");
        QTest::newRow("usual readings") << QStringList{"1 0 18.2 20.6", "2 0 17 19.9"} << 16.0 << 25.0;
        QTest::newRow("right on a step") << QStringList{"1 0 18.2 25"} << 16.0 << 25.0;
        QTest::newRow("a high reading") << QStringList{"1 0 31.2 32.3"} << 16.0 << 35.0;
        QTest::newRow("the threshold above all") << QStringList{"1 0 3 4"} << 12.0 << 15.0;
        QTest::newRow("nothing measured") << QStringList{"1 1"} << 0.0 << 5.0;
    }
    void theScaleIsCommonToAllBars()
    {
        QFETCH(QStringList, rows);
        QFETCH(double, threshold);
        QFETCH(double, top);
        const TBusMapModel model = ModelOf(1, 2, true, rows, threshold);
        QCOMPARE(model.ScaleTop(), top);
        QCOMPARE(model.ScaleShare(top / 2), 0.5);
        QCOMPARE(model.ScaleShare(top * 2), 1.0);
        QCOMPARE(model.ScaleShare(-1), 0.0);
    }

    void aNewThresholdMarksTheTilesAgain()
    {
        TBusMapModel model = ModelOf(1, 3, true, {"1 0 18.2 20.6", "2 0 12.4 13.6", "3 0 15.0 19.0"});
        QCOMPARE(model.LowAddresses(), QList<int>({2, 3}));
        model.SetThreshold(19.5);
        QCOMPARE(model.LowAddresses(), QList<int>({1, 2, 3}));
        QCOMPARE(model.LowVoltageLine(), "3 monitors below 19.5 V: 1, 2, 3");
        model.SetThreshold(0);
        QCOMPARE(model.LowAddresses(), QList<int>());
        QCOMPARE(model.LowVoltageLine(), "No monitor below 0.0 V");
    }

    void aTooltipGivesTheRowsFullText()
    {
        const TBusMapModel model = ModelOf(3, 5, true, {"3 0 18.2 20.6", "4 0 15.5 20.6"});
        QCOMPARE(TBusMapModel::ToolTipOf(model.Tiles().at(0)),
                 "User Code: 03\nOnline: Online\nWorking Voltage: 18.2\nStandby Voltage: 20.6");
        QCOMPARE(TBusMapModel::ToolTipOf(model.Tiles().at(1)),
                 "User Code: 04\nOnline: Online\nWorking Voltage: 15.5\nStandby Voltage: 20.6\nLow voltage");
        QCOMPARE(TBusMapModel::ToolTipOf(model.Tiles().at(2)), "User Code: 05\nNot scanned");
    }

    // Language texts are data: a translation's stray '%' sequences stay as they are, and
    // its placeholders may come in any order.
    void theLineTakesTheLanguagesWordsAsData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("German") << "%1 Innenstationen unter %2 V: %3" << "2 Innenstationen unter 16.0 V: 17, 23";
        QTest::newRow("reordered") << "Monitory pod %2 V: %3 (celkem %1)" << "Monitory pod 16.0 V: 17, 23 (celkem 2)";
        QTest::newRow("format sequences") << "%s%n%x %4 %%1 %3%3" << "%s%n%x %4 %2 17, 2317, 23";
    }
    void theLineTakesTheLanguagesWordsAsData()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        LanguageStrings.SetLines({"Label_BusMapLowMany=" + text});
        LoadLanguageTexts();
        const TBusMapModel model = ModelOf(16, 24, true, {"17 0 17.0 15.5", "23 0 15.9 19.0"});
        QCOMPARE(model.LowVoltageLine(), line);
    }
};

QTEST_MAIN(TestBusMapModel)
#include "tst_busmapmodel.moc"
