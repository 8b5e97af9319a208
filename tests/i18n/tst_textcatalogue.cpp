/*
 * Tests the built-in English text catalogue and the two placeholder fillers. After each test,
 * cleanup restores the English texts and empties LanguageStrings, so a language file loaded by one
 * test does not change what Text returns in the next. englishFileIsComplete loads Language.ENU
 * from the source and build folders. For every catalogue key it checks that the text is not empty
 * and has as many "%d" as the built-in English text. FormatText and FillPlaceholders are checked
 * row by row against fixed inputs.
 */
#include "i18n/formattext.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "support/programstate.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestTextCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ResetTextsToEnglish();
        LanguageStrings.Clear();
    }

    void catalogueHoldsEveryKeyOnce()
    {
        const QStringList keys = TextKeys();
        // 493 distinct keys. "APP_Uploading " is a key only with its trailing blank; without the
        // blank it is no key.
        QCOMPARE(keys.size(), 493);
        QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
        QVERIFY(keys.contains("APP_Uploading "));
        QVERIFY(!keys.contains("APP_Uploading"));
        QCOMPARE(Text(u"APP_Uploading "), "Uploading");
        QCOMPARE(Text(u"ApplicationTitle") + " - " + Text(u"APP_UnNamed"), "VQL27-Config - UnNamed");
    }

    void unknownKeyGivesAnEmptyText()
    {
        // An unknown key logs a warning containing "unknown text key" and gives an empty string;
        // ignoreMessage expects that warning, so the test fails if it is not logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown text key"));
        QCOMPARE(Text(u"APP_NoSuchKey"), QString());
        QVERIFY(!IsTextKey(u"APP_NoSuchKey"));
        // Catalogue keys are matched with their exact case, unlike keys read from a language file,
        // so "app_errortitle" is no key.
        QVERIFY(!IsTextKey(u"app_errortitle"));
    }

    void englishFileIsComplete_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("source") << QStringLiteral(VQL_SOURCE_DIR "/lang/Language.ENU");
        QTest::newRow("beside the program") << QStringLiteral(VQL_BIN_DIR "/Language.ENU");
    }
    void englishFileIsComplete()
    {
        QFETCH(QString, path);
        QVERIFY2(LoadLanguageFile(path), qPrintable(path));
        LoadLanguageTexts();
        // The "%d" count of each loaded text must equal that of the English text; a translation
        // that drops or adds a placeholder fails, and the key is given as the message.
        const QRegularExpression placeholder(QStringLiteral("%d"));
        for (const QString &key : TextKeys()) {
            const QString text = Text(key);
            QVERIFY2(!text.isEmpty(), qPrintable(key));
            QVERIFY2(text.count(placeholder) == EnglishText(key).count(placeholder), qPrintable(key));
        }
        QCOMPARE(Text(u"APP_ImportAccessSucc"), "Import completed, %d cards added");
        QCOMPARE(Text(u"Label_GBInstallInfo"), QStringLiteral("Installer\u2019s Information Tags"));
    }

    void formatTextReplacesOnlyTheNumberPlaceholder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("message") << "Import completed, %d cards added" << "Import completed, 42 cards added";
        QTest::newRow("at the end") << "Uploading name list %d" << "Uploading name list 42";
        QTest::newRow("other sequences stay") << "%s %x %n %1 %" << "%s %x %n %1 %";
        // The second '%' together with the 'd' forms the placeholder, and the first '%' stays, so
        // "%%" is no escape here: the result is "100%42".
        QTest::newRow("percent before the placeholder") << "100%%d" << "100%42";
        QTest::newRow("two placeholders") << "%d/%d" << "42/42";
        QTest::newRow("upper case D is no placeholder") << "%D" << "%D";
        QTest::newRow("no placeholder") << "Online" << "Online";
        QTest::newRow("empty") << "" << "";
    }
    void formatTextReplacesOnlyTheNumberPlaceholder()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FormatText(text, 42), expected);
    }

    void fillPlaceholdersPutsEachValueInOnePass_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The values are "2", "16.0" and "17, %2", filled in for %1 to %3 in a single pass, so the
        // "%2" inside the third value is never replaced again.
        QTest::newRow("in order") << "%1 monitors below %2 V: %3" << "2 monitors below 16.0 V: 17, %2";
        QTest::newRow("another order") << "Below %2 V: %3 (%1)" << "Below 16.0 V: 17, %2 (2)";
        QTest::newRow("a value's percent stays") << "%3" << "17, %2";
        QTest::newRow("one left out") << "No monitor below %2 V" << "No monitor below 16.0 V";
        QTest::newRow("twice") << "%1/%1" << "2/2";
        // %4 and %9 have no value and %0 indexes none, so all three stay as written.
        QTest::newRow("number without a value") << "%4 %9 %0" << "%4 %9 %0";
        QTest::newRow("other sequences stay") << "%d %s %n %% %" << "%d %s %n %% %";
        // Only ASCII digits make a placeholder; the Arabic-Indic digit one stays after its '%'.
        QTest::newRow("a digit of another script") << QString("%\u0661") << QString("%\u0661");
        // As with FormatText, the second '%' takes the digit: "100%%1" gives "100%2".
        QTest::newRow("percent before the placeholder") << "100%%1" << "100%2";
        QTest::newRow("empty") << "" << "";
    }
    void fillPlaceholdersPutsEachValueInOnePass()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FillPlaceholders(text, {"2", "16.0", "17, %2"}), expected);
    }
};

QTEST_GUILESS_MAIN(TestTextCatalogue)
#include "tst_textcatalogue.moc"
