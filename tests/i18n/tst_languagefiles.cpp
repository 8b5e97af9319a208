// Every language file shipped in lang/ (and its copy beside the program) is complete and
// readable: a missing key shows as an empty caption, an unknown key is a typo that leaves
// the real key missing, and a lost "%d" drops the number from a message.

#include "i18n/languages.h"
#include "i18n/textcatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

namespace {
const QString SourceLangDir = QStringLiteral(VQL_SOURCE_DIR "/lang");
const QString BesideProgramDir = QStringLiteral(VQL_BIN_DIR);

int PlaceholderCount(const QString &text)
{
    return int(text.count(QStringLiteral("%d")));
}

// The numbered placeholders ("%1" to "%9") a text uses; a translation may reorder them.
QSet<QString> NumberedPlaceholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%[1-9]"));
    QSet<QString> found;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// "Language" + a row number of the registry: renames that row, allowed beside the catalogue.
bool IsLanguageNameKey(const QString &key)
{
    static const QRegularExpression pattern(QStringLiteral("^Language(0|[1-9][0-9]?)$"));
    const QRegularExpressionMatch match = pattern.match(key);
    return match.hasMatch() && match.captured(1).toInt() < LanguageList.Count();
}

// One row per shipped file, in the source tree and beside the program.
void AddShippedFileRows()
{
    QTest::addColumn<QString>("path");
    const QStringList names = QDir(SourceLangDir).entryList({QStringLiteral("Language.*")}, QDir::Files, QDir::Name);
    QVERIFY2(!names.isEmpty(), qPrintable(SourceLangDir));
    for (const QString &name : names) {
        QTest::newRow(qPrintable(QStringLiteral("source ") + name)) << SourceLangDir + u'/' + name;
        QTest::newRow(qPrintable(QStringLiteral("beside the program ") + name)) << BesideProgramDir + u'/' + name;
    }
}

struct TFileLine
{
    QString Key;
    QString Text;
};

// The key=text lines of the file as the program reads them; lines without '=' are comments.
QList<TFileLine> KeyedLines()
{
    QList<TFileLine> lines;
    for (const QString &line : LanguageStrings.Lines()) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0)
            lines.append({line.left(equals), line.mid(equals + 1)});
    }
    return lines;
}
}

class TestLanguageFiles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ResetTextsToEnglish();
        LanguageStrings.Clear();
        LanguageList.Reset();
    }

    void shippedLanguagesIncludeTheTranslations()
    {
        const QStringList names = QDir(SourceLangDir).entryList({QStringLiteral("Language.*")}, QDir::Files);
        for (const char *code : {"ENU", "CSY", "DEU", "ESP", "FRA", "ITA", "PTG", "RUS", "SKY", "TRK"})
            QVERIFY2(names.contains(QStringLiteral("Language.") + QLatin1String(code)), code);
    }

    void fileIsUtf8WithByteOrderMark_data() { AddShippedFileRows(); }
    void fileIsUtf8WithByteOrderMark()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes);
        QVERIFY2(!decoder.hasError(), "invalid UTF-8");
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
    }

    void fileNameIsARegisteredLanguage_data() { AddShippedFileRows(); }
    void fileNameIsARegisteredLanguage()
    {
        QFETCH(QString, path);
        const QString code = QFileInfo(path).suffix();
        QCOMPARE(code, code.toUpper());
        QVERIFY2(LanguageList.IndexOf(code) >= 0, qPrintable(code));
    }

    void everyCatalogueTextIsGiven_data() { AddShippedFileRows(); }
    void everyCatalogueTextIsGiven()
    {
        QFETCH(QString, path);
        QVERIFY2(LoadLanguageFile(path), qPrintable(path));
        LoadLanguageTexts();
        for (const QString &key : TextKeys()) {
            const QString text = Text(key);
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(QStringLiteral("no text for \"%1\"").arg(key)));
            QVERIFY2(PlaceholderCount(text) == PlaceholderCount(EnglishText(key)),
                     qPrintable(QStringLiteral("\"%d\" lost or added in \"%1\": %2").arg(key, text)));
            QVERIFY2(NumberedPlaceholders(text) == NumberedPlaceholders(EnglishText(key)),
                     qPrintable(QStringLiteral("a numbered placeholder lost or added in \"%1\": %2").arg(key, text)));
        }
    }

    // The English file mends the catalogue's slips; none of them may come back in any text.
    void englishFileReadsRight_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::newRow("Name Lable") << "Lable";
        QTest::newRow("Transfer Statu") << "\\bStatu\\b";
        QTest::newRow("roome") << "\\broome\\b";
        QTest::newRow("Successed, successed") << "[Ss]uccessed";
        QTest::newRow("manange") << "[Mm]anange";
        QTest::newRow("Do you want save?") << "want save";
        QTest::newRow("The device not connected") << "device not connected";
        QTest::newRow("Normally Close") << "Normally Close\\b";
        QTest::newRow("Disable beside Enabled") << "\\b(Disable|Enable)\\b";
        QTest::newRow("Francais, Frensh") << "Francais|Frensh";
        QTest::newRow("the tab Advance") << "^Advance$";
        QTest::newRow("a second name for the master cards") << "[Mm]anage [Cc]ard|Card For";
        QTest::newRow("User Code for a room or an address") << "[Uu]ser [Cc]ode";
        QTest::newRow("informations, acccess") << "informations|acccess";
        QTest::newRow("a comma where a sentence ends") << ",(Please|Do|Whether)";
    }
    void englishFileReadsRight()
    {
        QFETCH(QString, slip);
        const QRegularExpression pattern(slip);
        QVERIFY(pattern.isValid());
        QVERIFY(LoadLanguageFile(SourceLangDir + QStringLiteral("/Language.ENU")));
        for (const TFileLine &line : KeyedLines())
            QVERIFY2(!pattern.match(line.Text).hasMatch(), qPrintable(line.Key + u'=' + line.Text));
        QCOMPARE(LanguageList.Row(LanguageList.IndexOf(QStringLiteral("FRA"))).DisplayName, QStringLiteral("French"));
    }

    void everyKeyIsKnownAndGivenOnce_data() { AddShippedFileRows(); }
    void everyKeyIsKnownAndGivenOnce()
    {
        QFETCH(QString, path);
        QVERIFY2(LoadLanguageFile(path), qPrintable(path));
        QSet<QString> seen;
        for (const TFileLine &line : KeyedLines()) {
            // Exact spelling: a key that differs from the catalogue's only by a blank or a
            // letter's case is a slip even where the lookup would forgive it.
            QVERIFY2(IsTextKey(line.Key) || IsLanguageNameKey(line.Key),
                     qPrintable(QStringLiteral("unknown key \"%1\"").arg(line.Key)));
            QVERIFY2(!line.Text.trimmed().isEmpty(), qPrintable(QStringLiteral("empty text for \"%1\"").arg(line.Key)));
            const QString folded = line.Key.toCaseFolded();
            QVERIFY2(!seen.contains(folded), qPrintable(QStringLiteral("\"%1\" given twice").arg(line.Key)));
            seen.insert(folded);
        }
        for (const QString &key : TextKeys())
            QVERIFY2(seen.contains(key.toCaseFolded()), qPrintable(QStringLiteral("missing key \"%1\"").arg(key)));
    }
};

QTEST_GUILESS_MAIN(TestLanguageFiles)
#include "tst_languagefiles.moc"
