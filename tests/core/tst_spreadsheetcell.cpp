// Cells of the exported CSV and TAB-separated files: what a spreadsheet would run is written
// with a leading apostrophe and read back without it; the readers' rule for blanks (a quoted
// cell keeps its leading ones).

#include "core/spreadsheetcell.h"
#include "workbench/reports/textexport.h"

#include <QTest>

// Covers both directions of a cell: written with an apostrophe before anything a spreadsheet would
// run, and read back without it.
class TestSpreadsheetCell : public QObject
{
    Q_OBJECT

private slots:
    // A cell starting with =, +, -, @, TAB or CR gets an apostrophe, unless the whole text is a
    // signed number.
    void aCellIsWrittenSafeAndReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("formula") << "=HYPERLINK(\"http://x\",\"y\")" << "'=HYPERLINK(\"http://x\",\"y\")";
        QTest::newRow("plus") << "+1+cmd" << "'+1+cmd";
        QTest::newRow("minus") << "-2+3" << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("tab first") << "\t=1" << "'\t=1";
        QTest::newRow("carriage return first") << "\r=1" << "'\r=1";
        // A lone minus is not a number, so it is protected, while "-5" and "+1.25" are left alone.
        QTest::newRow("a lone minus") << "-" << "'-";
        QTest::newRow("negative number") << "-5" << "-5";
        QTest::newRow("signed decimal") << "+1.25" << "+1.25";
        QTest::newRow("name") << "Anna" << "Anna";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("formula later in the text") << "A=1" << "A=1";
        // An apostrophe before what is neutralised gets one more, so reading back removes only
        // the writer's.
        QTest::newRow("apostrophe and formula") << "'=1" << "''=1";
        // Trace: "''@x" is a run of apostrophes followed by @, so one more apostrophe goes in
        // front; "'hello" and "'-5" have nothing to protect after their apostrophe and stay
        // unchanged.
        QTest::newRow("two apostrophes and formula") << "''@x" << "'''@x";
        QTest::newRow("apostrophe and text") << "'hello" << "'hello";
        QTest::newRow("apostrophe and number") << "'-5" << "'-5";
    }
    void aCellIsWrittenSafeAndReadBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(NeutralisedCell(text), written);
        // Reading back removes exactly one apostrophe, the one the writer added, so every row
        // round-trips.
        QCOMPARE(CellText(written), text);
    }

    void theReadersRuleForBlanks_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quotedText");
        QTest::addColumn<bool>("blank");
        // Unquoted text is trimmed at both ends; a quoted cell keeps its leading blanks and loses
        // only the trailing ones.
        QTest::newRow("blanks at both ends") << "  Anna B  " << "Anna B" << "  Anna B" << false;
        // Control characters such as \x01, \x1c and \x7f, and TAB, count as blanks when trimming.
        QTest::newRow("control characters at both ends") << QStringLiteral("\x01\x1c" "Anna\x7f\t") << "Anna"
                                                           << QStringLiteral("\x01\x1c" "Anna") << false;
        QTest::newRow("no-break spaces") << QStringLiteral("\u00a0Anna\u3000") << "Anna" << QStringLiteral("\u00a0Anna") << false;
        QTest::newRow("control character only") << QStringLiteral("\x01") << "" << "" << true;
        QTest::newRow("nul only") << QString(QChar(0)) << "" << "" << true;
        QTest::newRow("blanks only") << " \t " << "" << "" << true;
        // Trace: trimming " '=1+2 " gives "'=1+2", and the apostrophe is then dropped. The quoted
        // reading keeps the leading blank, so the apostrophe is not at the start and stays.
        QTest::newRow("neutralised, with blanks") << " '=1+2 " << "=1+2" << " '=1+2" << false;
        // What the apostrophe protects stays as it is.
        QTest::newRow("neutralised tab") << "'\t=1" << "\t=1" << "\t=1" << false;
    }
    void theReadersRuleForBlanks()
    {
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QFETCH(QString, quotedText);
        QFETCH(bool, blank);
        QCOMPARE(ImportedCellText(cell), text);
        QCOMPARE(ImportedCellText(cell, true), quotedText);
        QCOMPARE(IsBlankCell(cell), blank);
    }

    void csvCellsAreNeutralisedAndQuoted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("plain") << "Anna" << "Anna";
        // Commas and semicolons both force quoting, whatever the separator in use.
        QTest::newRow("comma") << "M\u00fcller, Hans" << "\"M\u00fcller, Hans\"";
        QTest::newRow("semicolon") << "x;y" << "\"x;y\"";
        QTest::newRow("quotes") << "\u03a9 \"Q\"" << "\"\u03a9 \"\"Q\"\"\"";
        QTest::newRow("line break") << "a\nb" << "\"a\nb\"";
        QTest::newRow("blank at an end") << "  7" << "\"  7\"";
        // The apostrophe is added first and the result then quoted, so it sits inside the quotes.
        QTest::newRow("formula with a comma") << "=SUM(1,2)" << "\"'=SUM(1,2)\"";
    }
    void csvCellsAreNeutralisedAndQuoted()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(CsvCell(text), cell);
    }

    // The lines of the Debug and Trace exports, TAB-separated and CSV.
    void exportLinesNeutraliseEveryCell()
    {
        const QStringList fields{"1", "=cmd|' /C calc'!A0", "-5", "@x", "Anna"};
        // The TAB-separated line protects cells but never quotes them, even ones holding | and
        // apostrophes; "-5" stays as it is.
        QCOMPARE(TabSeparatedLine(fields), "1\t'=cmd|' /C calc'!A0\t-5\t'@x\tAnna");
        // The CSV line takes its separator from the default locale: a comma in C, a semicolon in
        // German, which is why the locale is reset afterwards.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(CsvSeparatedLine(fields), "1,'=cmd|' /C calc'!A0,-5,'@x,Anna");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(CsvSeparatedLine(fields), "1;'=cmd|' /C calc'!A0;-5;'@x;Anna");
        QLocale::setDefault(QLocale::c());
    }
};

QTEST_MAIN(TestSpreadsheetCell)
#include "tst_spreadsheetcell.moc"
