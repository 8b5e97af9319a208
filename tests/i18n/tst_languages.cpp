/*
 * Tests the language layer: how a locale picks a three-letter code and a row of LanguageList, how
 * a language file is decoded whatever its byte-order mark, code page or line ends, how keys in it
 * are matched, and how a loaded file feeds the text catalogue and renames list rows. Before each
 * test, init renews the temporary folder and resets the program state onto it, so a file written
 * by one test never reaches the next. Files are written with WriteTestFile and read with
 * LoadLanguageFile, which fills LanguageStrings; LoadLanguageTexts then copies those strings into
 * the catalogue that Text reads. cleanupTestCase puts back the process-wide code page and default
 * locale that the tests change.
 */
#include "core/apppath.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "core/ansicodepage.h"
#include "support/programstate.h"
#include "support/testfiles.h"

#include <QStringEncoder>
#include <QTest>

#include <optional>

// Registered so that keyLookupRules_data can hold an empty optional for "key not found", which
// stays distinct from a key that is found with empty text.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestLanguages : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;

    // Joins name to the folder that init renews before each test.
    QString FilePath(const QString &name) const { return FFolder.FilePath(name); }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        // Later tests read AppPath() as this same folder: fileNamesDifferingInCaseNameTheSameFile
        // writes through FilePath and then opens the file through AppPath().
        ResetProgramState(FFolder.Path());
    }

    void cleanupTestCase()
    {
        SetAnsiCodePage({});
        // Restores the C locale as the default once every test has run, since ResetProgramState
        // was given other locales.
        QLocale::setDefault(QLocale::c());
    }

    void localeGivesCodeAndCurrentLanguage_data()
    {
        // Each row gives a locale, the code GetLocaleLangCode must return for it, and the row
        // expected in LanguageIndex; codes that have no row of their own (ENG, PTB, NLD) fall back
        // to row 0.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("languageIndex");
        QTest::newRow("US English") << "en_US" << "ENU" << 0;
        QTest::newRow("British English, no row") << "en_GB" << "ENG" << 0;
        QTest::newRow("Simplified Chinese") << "zh_CN" << "CHS" << 1;
        QTest::newRow("Traditional Chinese") << "zh_TW" << "CHT" << 2;
        QTest::newRow("German") << "de_DE" << "DEU" << 3;
        QTest::newRow("Spanish") << "es_ES" << "ESP" << 4;
        QTest::newRow("French") << "fr_FR" << "FRA" << 5;
        QTest::newRow("Brazilian Portuguese, no row") << "pt_BR" << "PTB" << 0;
        QTest::newRow("Turkish") << "tr_TR" << "TRK" << 9;
        QTest::newRow("Slovak, row after the ten") << "sk_SK" << "SKY" << 10;
        QTest::newRow("Czech, row after the ten") << "cs_CZ" << "CSY" << 11;
        QTest::newRow("Dutch, no row") << "nl_NL" << "NLD" << 0;
    }
    void localeGivesCodeAndCurrentLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, code);
        QFETCH(int, languageIndex);
        ResetProgramState(FFolder.Path(), QLocale(locale));
        QCOMPARE(GetLocaleLangCode(), code);
        QCOMPARE(LanguageIndex, languageIndex);
        // A fallback is reported as -1: en_GB gives row 0 with code ENG, which is not ENU, so -1
        // is expected; en_US gives 0 and de_DE gives 3.
        QCOMPARE(GetDefaultLanguageIndex(), languageIndex == 0 && code != "ENU" ? -1 : languageIndex);
        // The path is built from the chosen row's code, not from the locale's code, so for en_GB
        // the file expected is Language.ENU.
        QCOMPARE(LanguageFilePath(GetLanguageCode()), AppPath() + "Language." + LanguageList.Row(languageIndex).Code);
    }

    void registryKeepsItsRowsInOrder()
    {
        // Exactly twelve rows in this fixed order; IndexOf matches codes without regard to case
        // ("deu" finds row 3) and returns -1 for a code with no row.
        const QStringList codes{"ENU", "CHS", "CHT", "DEU", "ESP", "FRA", "ITA", "PTG", "RUS", "TRK", "SKY", "CSY"};
        QCOMPARE(LanguageList.Count(), codes.size());
        for (int row = 0; row < codes.size(); ++row)
            QCOMPARE(LanguageList.Row(row).Code, codes[row]);
        QCOMPARE(LanguageList.IndexOf("deu"), 3);
        QCOMPARE(LanguageList.IndexOf("XYZ"), -1);
    }

    void fileEncodingsAndLineEnds_data()
    {
        // The same two lines are encoded five ways: UTF-8 with a mark, UTF-16 LE and BE with
        // marks, UTF-8 without a mark, and windows-1250 without a mark. The letters č, š and ť lie
        // outside Latin-1, so a wrong decoding fails the comparison.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("codePage");
        const QString text = QStringLiteral("Btn_OK=Áno\u010d\rBtn_Cancel=Zrušiť");
        const auto withEnds = [&text](const QString &lineEnd) {
            return QString(text).replace(u'\r', lineEnd) + lineEnd;
        };
        // WriteBom makes the encoder put the byte-order mark in front of the first character.
        QStringEncoder le(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QStringEncoder be(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        QStringEncoder cp1250("windows-1250");
        QTest::newRow("UTF-8 mark, CR LF") << "\xEF\xBB\xBF" + withEnds("\r\n").toUtf8() << QByteArray();
        QTest::newRow("UTF-16 LE mark, LF") << QByteArray(le.encode(withEnds("\n"))) << QByteArray();
        QTest::newRow("UTF-16 BE mark, CR") << QByteArray(be.encode(withEnds("\r"))) << QByteArray();
        // The code page is windows-1252 in this row, so the loader has to recognise unmarked UTF-8
        // rather than decode it through that page.
        QTest::newRow("UTF-8 without mark, LF") << withEnds("\n").toUtf8() << QByteArray();
        // Only unmarked bytes that are not UTF-8 fall to the ANSI code page, which this row sets
        // to the page the bytes were written in.
        QTest::newRow("code page without mark, CR LF") << QByteArray(cp1250.encode(withEnds("\r\n")))
                                                        << QByteArray("windows-1250");
    }
    void fileEncodingsAndLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, codePage);
        SetAnsiCodePage(codePage.isEmpty() ? QByteArray("windows-1252") : codePage);
        WriteTestFile(FilePath("Language.SKY"), bytes);
        QVERIFY(LoadLanguageFile(FilePath("Language.SKY")));
        // Two lines, not three: the final line end adds no empty line, and a lone CR counts as a
        // line end.
        QCOMPARE(LanguageStrings.Lines().size(), 2);
        QCOMPARE(LanguageStrings.Value("Btn_OK"), QStringLiteral("Áno\u010d"));
        QCOMPARE(LanguageStrings.Value("Btn_Cancel"), QStringLiteral("Zrušiť"));
    }

    void keyLookupRules_data()
    {
        // Lookup rules in one file: the first of two duplicate keys wins, the case of the key does
        // not matter, blanks around the key are part of it, the text is kept untrimmed, only the
        // first '=' splits the line, and an empty optional means "not found".
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::newRow("duplicate key: first line wins") << "APP_ErrorTitle" << std::optional<QString>("first");
        QTest::newRow("key asked in another case") << "app_errortitle" << std::optional<QString>("first");
        QTest::newRow("key written in lower case") << "Label_MM_File" << std::optional<QString>("&Datei");
        QTest::newRow("trailing blank belongs to the key") << "APP_Uploading " << std::optional<QString>("with blank");
        QTest::newRow("the key without the blank is another") << "APP_Uploading" << std::optional<QString>("no blank");
        // The file holds " Btn_OK" with its leading blank, so asking for "Btn_OK" finds nothing.
        QTest::newRow("leading blank belongs to the key") << "Btn_OK" << std::optional<QString>();
        QTest::newRow("text is not trimmed") << "Btn_Cancel" << std::optional<QString>(" spaced ");
        QTest::newRow("text may hold '='") << "Field_CardNo" << std::optional<QString>("a=b");
        // A key followed directly by '=' is found, and its text is an empty string rather than an
        // empty optional.
        QTest::newRow("empty text") << "Field_UserCode" << std::optional<QString>("");
        QTest::newRow("line without '=' is never found") << "just a comment" << std::optional<QString>();
    }
    void keyLookupRules()
    {
        QFETCH(QString, key);
        QFETCH(std::optional<QString>, text);
        // Every row rewrites and reloads this same file and then asks for its own key.
        WriteTestFile(FilePath("Language.DEU"), "APP_ErrorTitle=first\n"
                                                "APP_ErrorTitle=second\n"
                                                "label_mm_file=&Datei\n"
                                                "APP_Uploading =with blank\n"
                                                "APP_Uploading=no blank\n"
                                                " Btn_OK=leading blank\n"
                                                "Btn_Cancel= spaced \n"
                                                "Field_CardNo=a=b\n"
                                                "Field_UserCode=\n"
                                                "just a comment\n");
        QVERIFY(LoadLanguageFile(FilePath("Language.DEU")));
        QCOMPARE(LanguageStrings.Value(key), text);
    }

    // After LoadLanguageTexts, Text returns the file's text for keys matched without regard to
    // case (label_mm_file gives Label_MM_File); keys missing from the file give an empty string,
    // not the English text.
    void catalogueTakesEveryTextFromTheFileWithoutFallBack()
    {
        WriteTestFile(FilePath("Language.FRA"), "label_mm_file=&Fichier\nAPP_Uploading=Envoi\nBtn_Cancel=Annuler\n");
        QVERIFY(LoadLanguageFile(FilePath("Language.FRA")));
        LoadLanguageTexts();
        QCOMPARE(Text(u"Label_MM_File"), "&Fichier");
        QCOMPARE(Text(u"Btn_Cancel"), "Annuler");
        // The catalogue key has a trailing blank, but the file only has "APP_Uploading" without
        // it, so nothing matches.
        QCOMPARE(Text(u"APP_Uploading "), QString());
        QCOMPARE(Text(u"Btn_OK"), QString());
        QCOMPARE(Text(u"APP_ErrorTitle"), QString());
    }

    void languageLineRenamesItsRow()
    {
        // A "LanguageN=" line renames row N but keeps its code. Language3 has empty text, so
        // German keeps its name; Language12 lies past the last row (11), so no row is added and
        // the count stays 12.
        WriteTestFile(FilePath("Language.DEU"), "Language5=Französisch\nLanguage3=\nLanguage12=none\n");
        QVERIFY(LoadLanguageFile(FilePath("Language.DEU")));
        QCOMPARE(LanguageList.Row(5).Code, "FRA");
        QCOMPARE(LanguageList.Row(5).DisplayName, "Französisch");
        QCOMPARE(LanguageList.Row(3).DisplayName, "German");
        QCOMPARE(LanguageList.Row(4).DisplayName, "Spanish");
        QCOMPARE(LanguageList.Count(), 12);
    }

    void missingFileKeepsTheEarlierTexts()
    {
        WriteTestFile(FilePath("Language.DEU"), "APP_ErrorTitle=Fehler\n");
        QVERIFY(LoadLanguageFile(FilePath("Language.DEU")));
        // A failed load returns false and leaves the LanguageStrings from the earlier load in
        // place, so the texts still come from Language.DEU.
        QVERIFY(!LoadLanguageFile(FilePath("Language.ITA")));
        LoadLanguageTexts();
        QCOMPARE(Text(u"APP_ErrorTitle"), "Fehler");
    }

    void fileNamesDifferingInCaseNameTheSameFile()
    {
        WriteTestFile(FilePath("language.deu"), "APP_ErrorTitle=Fehler\n");
        // The file was written in lower case but is found and opened under "Language.DEU", so
        // finding a language file does not depend on the case of its name.
        QVERIFY(LanguageFileExists("DEU"));
        QVERIFY(!LanguageFileExists("FRA"));
        QVERIFY(LoadLanguageFile(AppPath() + "Language.DEU"));
        QCOMPARE(LanguageStrings.Value("APP_ErrorTitle"), QStringLiteral("Fehler"));
    }
};

QTEST_GUILESS_MAIN(TestLanguages)
#include "tst_languages.moc"
