/*
 * Checks how the settings in Config.xml reach the globals ComPortNum, ComBaudRate and
 * LanguageIndex, and how those globals are written back. StartIn resets the program state to an
 * empty folder and a desktop locale, then writes minimal language files whose APP_ErrorTitle text
 * names their own code, so Text(u"APP_ErrorTitle") shows which file was loaded. Tests call
 * CreateDefaultConfig, ReadConfig or WriteConfig and compare the globals and the file, the file
 * through XmlOutline as one line per element with its depth and attributes. A file that cannot be
 * used is rewritten with the defaults and the locale's language; a usable one that is read stays
 * byte for byte as it was.
 */
#include "core/apppath.h"
#include "settings/settings.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "support/programstate.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>


namespace {
QStringList ConfigOutline(qint32 portNum, const QString &code)
{
    // The outline the written config must have: Root at depth 0, ComPort and Language beneath it;
    // the baud rate written is 9615 in every case here.
    return {"0 Root", QStringLiteral("1 ComPort PortNum=%1 BaudRate=9615").arg(portNum),
            "1 Language Language=" + code};
}
}

class TestSettings : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;

    // A fresh start in an empty program folder with language files for the given codes,
    // each naming itself in APP_ErrorTitle.
    void StartIn(const QString &locale, const QStringList &languageFiles)
    {
        QVERIFY(FFolder.Renew());
        ResetProgramState(FFolder.Path(), QLocale(locale));
        // Port and baud rate start from their defaults for every row.
        ComPortNum = DefaultComPortNum;
        ComBaudRate = BusBaudRate;
        for (const QString &code : languageFiles)
            WriteTestFile(FFolder.FilePath("Language." + code), "APP_ErrorTitle=title " + code.toLatin1() + "\r\n");
    }

private slots:
    void cleanupTestCase()
    {
        // Rows set their own default locale through ResetProgramState; the C locale is restored
        // once all tests have run.
        QLocale::setDefault(QLocale::c());
    }

    void firstStart_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("languageFiles");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<QString>("errorTitle");
        // languageIndex is the language's row in LanguageList: DEU 3, SKY 10, ENU 0. A locale
        // whose language has no row, or whose file is missing, falls back to ENU.
        QTest::newRow("German locale with the German file") << "de_DE" << QStringList{"ENU", "DEU"} << "DEU" << 3 << "title DEU";
        QTest::newRow("German locale without the German file") << "de_DE" << QStringList{"ENU"} << "ENU" << 0 << "title ENU";
        QTest::newRow("Slovak locale with the Slovak file") << "sk_SK" << QStringList{"ENU", "SKY"} << "SKY" << 10 << "title SKY";
        QTest::newRow("Dutch locale, a language without a row") << "nl_NL" << QStringList{"ENU", "NLD"} << "ENU" << 0 << "title ENU";
        // With no language file at all the config still names ENU, but the title text is empty.
        QTest::newRow("no language file at all") << "en_US" << QStringList() << "ENU" << 0 << "";
    }
    void firstStart()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, languageFiles);
        QFETCH(QString, code);
        QFETCH(int, languageIndex);
        QFETCH(QString, errorTitle);
        StartIn(locale, languageFiles);

        // An empty string means the default file was written.
        QCOMPARE(CreateDefaultConfig(), QString());
        const TConfigReading reading = ReadConfig();
        // Reading the file just created applies its language and needs no rewrite.
        QVERIFY(reading.FileFound && reading.LanguageApplied && !reading.Rewritten);
        const QByteArray written = ReadTestFile(ConfigFilePath());
        QCOMPARE(XmlOutline(written), ConfigOutline(1, code));
        QCOMPARE(ComPortNum, 1);
        QCOMPARE(ComBaudRate, 9615);
        QCOMPARE(LanguageIndex, languageIndex);
        QCOMPARE(Text(u"APP_ErrorTitle"), errorTitle);

        // A second call with another port leaves the existing file untouched.
        ComPortNum = 5;
        QCOMPARE(CreateDefaultConfig(), QString());
        QCOMPARE(ReadTestFile(ConfigFilePath()), written);
    }

    void readingTakesWhatTheFileHolds_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("portNum");
        QTest::addColumn<int>("baudRate");
        QTest::addColumn<int>("languageIndex");
        // The file's BaudRate is not taken: whenever ComPort is there the rate becomes 9615, as
        // the row without BaudRate shows too. FRA is row 5.
        QTest::newRow("BaudRate 19200 and PortNum 3")
            << QByteArray(R"(<Root><ComPort PortNum="3" BaudRate="19200"/><Language Language="FRA"/></Root>)") << 3 << 9615 << 5;
        // An unknown code keeps the language chosen from the de_DE locale, row 3.
        QTest::newRow("unknown language code keeps the locale's")
            << QByteArray(R"(<?xml version="1.0"?><Root><ComPort PortNum="2" BaudRate="9615"/><Language Language="XYZ"/></Root>)")
            << 2 << 9615 << 3;
        // Neither element order nor the code's case matters; CSY is row 11.
        QTest::newRow("other order, code in lower case")
            << QByteArray("<Root>\n  <Language Language=\"csy\"/>\n  <ComPort BaudRate=\"9615\" PortNum=\"12\"/>\n</Root>\n")
            << 12 << 9615 << 11;
        // Without ComPort, the preset 7 and 1234 survive.
        QTest::newRow("no ComPort keeps port and baud rate")
            << QByteArray(R"(<Root><Language Language="ENU"/></Root>)") << 7 << 1234 << 0;
        QTest::newRow("no Language, no BaudRate") << QByteArray(R"(<Root><ComPort PortNum="4"/></Root>)") << 4 << 9615 << 3;
        // A Language element without its attribute is skipped, not treated as unusable.
        QTest::newRow("Language without its attribute") << QByteArray("<Root><Language/></Root>") << 7 << 1234 << 3;
    }
    void readingTakesWhatTheFileHolds()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, portNum);
        QFETCH(int, baudRate);
        QFETCH(int, languageIndex);
        StartIn("de_DE", {"ENU", "DEU", "FRA", "CSY"});
        // Values the file can overwrite; what is left of them shows which settings it did not
        // touch.
        ComPortNum = 7;
        ComBaudRate = 1234;
        WriteTestFile(ConfigFilePath(), content);

        const TConfigReading reading = ReadConfig();
        QVERIFY(reading.FileFound && !reading.Rewritten);
        QCOMPARE(ComPortNum, portNum);
        QCOMPARE(ComBaudRate, baudRate);
        QCOMPARE(LanguageIndex, languageIndex);
        // Whatever language was chosen, its own file was the one loaded.
        QCOMPARE(Text(u"APP_ErrorTitle"), "title " + GetLanguageCode());
        QCOMPARE(ReadTestFile(ConfigFilePath()), content);
    }

    void unusableFileIsReplacedWithTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not XML") << QByteArray("PortNum=3\n");
        QTest::newRow("truncated") << QByteArray(R"(<Root><ComPort PortNum="3")");
        QTest::newRow("binary") << QByteArray("\x00\x01\xFF\xFE\x80<\x00R", 8);
        QTest::newRow("no Root") << QByteArray(R"(<Settings><ComPort PortNum="3"/></Settings>)");
        QTest::newRow("PortNum not a number") << QByteArray(R"(<Root><ComPort PortNum="COM3"/></Root>)");
        QTest::newRow("PortNum missing") << QByteArray(R"(<Root><ComPort BaudRate="9615"/></Root>)");
        // PortNum must be a whole number above 0 that fits in 32 bits; a document type declaration
        // makes the file unusable instead of supplying the entity.
        QTest::newRow("PortNum 0") << QByteArray(R"(<Root><ComPort PortNum="0"/></Root>)");
        QTest::newRow("PortNum beyond 32 bits") << QByteArray(R"(<Root><ComPort PortNum="4294967299"/></Root>)");
        QTest::newRow("DTD") << QByteArray(R"(<!DOCTYPE Root [<!ENTITY p "3">]><Root><ComPort PortNum="&p;"/></Root>)");
    }
    void unusableFileIsReplacedWithTheDefaults()
    {
        QFETCH(QByteArray, content);
        StartIn("de_DE", {"ENU", "DEU"});
        ComPortNum = 7;
        WriteTestFile(ConfigFilePath(), content);

        const TConfigReading reading = ReadConfig();
        // Rewritten without a write error: the defaults went into the file.
        QVERIFY(reading.FileFound && reading.Rewritten);
        QCOMPARE(reading.WriteError, QString());
        QCOMPARE(ComPortNum, 1);
        QCOMPARE(ComBaudRate, 9615);
        QCOMPARE(LanguageIndex, 3);
        QCOMPARE(Text(u"APP_ErrorTitle"), "title DEU");
        QCOMPARE(XmlOutline(ReadTestFile(ConfigFilePath())), ConfigOutline(1, "DEU"));
        // The rewritten file reads back without another rewrite.
        QVERIFY(!ReadConfigValues().Rewritten);
    }

    void folderWithoutRoomForTheFileKeepsTheDefaults()
    {
        StartIn("de_DE", {});
        WriteTestFile(FFolder.FilePath("plain file"), "x");
        // The program path is a plain file, so no Config.xml can be created under it.
        SetAppPath(FFolder.FilePath("plain file"));

        const QString error = CreateDefaultConfig();
        // The error names the file it could not write.
        QVERIFY(error.contains("Config.xml"));
        QVERIFY(!ReadConfig().FileFound);
        QCOMPARE(ComPortNum, 1);
        QCOMPARE(ComBaudRate, 9615);
        // Defaults and the locale's language index remain; with no language file loaded the title
        // is "Error".
        QCOMPARE(LanguageIndex, 3);
        QCOMPARE(Text(u"APP_ErrorTitle"), "Error");
    }

    void unusableFileThatCannotBeReplacedReportsWhy()
    {
        StartIn("en_US", {"ENU"});
        // A directory named Config.xml: it exists, so CreateDefaultConfig writes nothing and
        // reports no error, yet it can be neither read nor replaced.
        QVERIFY(QDir(FFolder.Path()).mkdir("Config.xml"));
        ComPortNum = 7;
        QCOMPARE(CreateDefaultConfig(), QString());

        const TConfigReading reading = ReadConfig();
        QVERIFY(reading.FileFound && reading.Rewritten);
        // The defaults are applied even though they could not be stored.
        QVERIFY(reading.WriteError.contains("Config.xml"));
        QCOMPARE(ComPortNum, 1);
        QCOMPARE(Text(u"APP_ErrorTitle"), "title ENU");
    }

    void writtenSettingsReadBack()
    {
        StartIn("en_US", {"ENU", "TRK"});
        ComPortNum = 4;
        LanguageIndex = LanguageList.IndexOf("TRK");
        QCOMPARE(WriteConfig(), QString());
        QCOMPARE(XmlOutline(ReadTestFile(ConfigFilePath())), ConfigOutline(4, "TRK"));

        // Changed in memory so that ReadConfig visibly restores the written values.
        ComPortNum = 1;
        LanguageIndex = 0;
        QVERIFY(ReadConfig().LanguageApplied);
        QCOMPARE(ComPortNum, 4);
        QCOMPARE(GetLanguageCode(), "TRK");
        QCOMPARE(Text(u"APP_ErrorTitle"), "title TRK");
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
