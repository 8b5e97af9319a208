// The user's manual against the program it describes: every message it quotes is a message
// of the program, word for word in English; every screenshot it links was taken by the
// build; the book names every chapter; the PDF lies beside the program.

#include "i18n/languages.h"
#include "i18n/textcatalogue.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

namespace {

// Checks the English manual's Markdown chapters against the program's English text catalogue and
// against what the build puts out. initTestCase loads the English language file first, so the
// reverse map that KeysByMessage builds from Text and TextKeys holds English wording. The quote
// tests then resolve each quoted line or table cell through KeyOf. Chapters lists the *.md files
// that the table, screenshot and book tests walk. ReadChapter stops the whole run with qFatal when
// a chapter cannot be opened.
const QString ManualFolder = QStringLiteral(VQL_SOURCE_DIR "/docs/manual/en");
const QString ShotsFolder = QStringLiteral(VQL_BIN_DIR "/../manual/en/shots");

QString ReadChapter(const QString &name)
{
    // Opened in text mode so that CRLF line ends arrive as '\n', which every caller's split on
    // '\n' and startsWith check relies on.
    QFile file(QDir(ManualFolder).filePath(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

QStringList Chapters()
{
    // Sorted by name so theBookNamesEveryChapterOnce can compare it with a sorted list; book.txt
    // is not a .md file and so is never listed here.
    return QDir(ManualFolder).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
}

// Each English message with its placeholders written as the manual writes them: "...".
QHash<QString, QString> KeysByMessage()
{
    // Matches %0 to %9 and %d, so "Cannot open %1" is stored as "Cannot open ...". When two keys
    // share one wording, QHash::insert keeps the later key; either key counts as found.
    static const QRegularExpression placeholder(QStringLiteral("%(\\d|d)"));
    QHash<QString, QString> keys;
    for (const QString &key : TextKeys())
        keys.insert(QString(Text(key)).replace(placeholder, QStringLiteral("...")), key);
    return keys;
}

// The message a quote names: "..." in the quote stands for any text.
QString KeyOf(const QString &quote, const QHash<QString, QString> &keys)
{
    // An exact match needs no regular expression, which covers most quotes.
    if (keys.contains(quote))
        return keys.value(quote);
    // escape turns each "..." into "\.\.\.", which the next line widens to ".*"; a quote "Upload
    // ... failed" then matches a message such as "Upload of ... failed" only if the anchored
    // pattern fits the whole stored text.
    QString pattern = QRegularExpression::escape(quote);
    pattern.replace(QStringLiteral("\\.\\.\\."), QStringLiteral(".*"));
    const QRegularExpression wildcard(QRegularExpression::anchoredPattern(pattern));
    // QHash order is arbitrary, so when several messages fit the wildcard, the key returned is any
    // one of them.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        if (wildcard.match(it.key()).hasMatch())
            return it.value();
    // An empty key tells the callers that no message fits the quote.
    return {};
}

// The first cells of the tables whose first column is headed "Message".
QStringList MessageCells(const QString &chapter)
{
    QStringList cells;
    bool inMessages = false;
    for (const QString &line : chapter.split(u'\n')) {
        // Any line that is not a table row ends the current table, so a Message table stops at its
        // first blank or prose line.
        if (!line.startsWith(u'|')) {
            inMessages = false;
            continue;
        }
        // Field 1 after splitting on '|' is the first cell: "| Upload failed | Check the cable |"
        // gives "Upload failed".
        const QString first = line.section(u'|', 1, 1).trimmed();
        // The header row only turns collection on and is not itself collected; the "---" separator
        // row below it is skipped.
        if (first == QLatin1String("Message"))
            inMessages = true;
        else if (inMessages && !first.startsWith(QLatin1String("---")))
            cells << first;
    }
    return cells;
}

} // namespace

class TestUserManual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Must run before any test, because KeysByMessage reads the texts this loads.
        QVERIFY(LoadLanguageFile(QStringLiteral(VQL_SOURCE_DIR "/lang/Language.ENU")));
        LoadLanguageTexts();
    }

    void troubleshootingQuotesTheProgramsMessages()
    {
        const QHash<QString, QString> keys = KeysByMessage();
        QStringList named;
        QStringList unknown;
        // Only block-quote lines ("> ...") count as quoted messages in this chapter.
        for (const QString &line : ReadChapter(QStringLiteral("troubleshooting.md")).split(u'\n')) {
            if (!line.startsWith(QLatin1String("> ")))
                continue;
            const QString key = KeyOf(line.mid(2).trimmed(), keys);
            // The key is checked with IsTextKey as well as for being empty, so a hash entry that
            // resolves to no catalogue key is still reported.
            if (key.isEmpty() || !IsTextKey(key))
                unknown << line;
            else
                named << key;
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u'\n')));
        // Each of these six keys must be quoted at least once, beyond the rule that every quote is
        // known.
        for (const char *key : {"APP_CommunicationFailure", "APP_UploadFail", "APP_DownloadFail", "APP_InvalidDeviceLink",
                                "APP_HelpMissing", "APP_HelpNoViewer"})
            QVERIFY2(named.contains(QLatin1String(key)), key);
    }

    void messageTablesQuoteTheProgramsMessages()
    {
        const QHash<QString, QString> keys = KeysByMessage();
        QStringList unknown;
        int quoted = 0;
        for (const QString &chapter : Chapters())
            for (const QString &cell : MessageCells(ReadChapter(chapter))) {
                ++quoted;
                if (KeyOf(cell, keys).isEmpty())
                    unknown << chapter + QStringLiteral(": ") + cell;
            }
        // Keeps the test from passing without checking anything if no Message table is found at
        // all.
        QVERIFY(quoted > 0);
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u'\n')));
    }

    void everyLinkedScreenshotWasTakenByTheBuild()
    {
        // Captures the file name of each image link into shots/: "![Main window](shots/main.png)"
        // gives "main.png". A link with a title after a space does not match, because the name may
        // not contain whitespace.
        static const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(shots/([^)\s]+)\))"));
        QStringList missing;
        int linked = 0;
        for (const QString &chapter : Chapters())
            for (auto it = picture.globalMatch(ReadChapter(chapter)); it.hasNext();) {
                ++linked;
                const QString name = it.next().captured(1);
                const QImage shot(QDir(ShotsFolder).filePath(name));
                // A file that cannot be read gives a null QImage; an image smaller than 100 by 50
                // pixels is counted as missing too.
                if (shot.isNull() || shot.width() < 100 || shot.height() < 50)
                    missing << chapter + QStringLiteral(": ") + name;
            }
        QVERIFY(linked > 0);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    void theBookNamesEveryChapterOnce()
    {
        QStringList named;
        for (const QString &line : ReadChapter(QStringLiteral("book.txt")).split(u'\n'))
            if (line.startsWith(QLatin1String("chapter:")))
                named << line.mid(8).trimmed();
        QStringList sorted = named;
        sorted.sort();
        // Sorting lets the book list chapters in any order; a duplicate, a missing name or an
        // extra name makes the lists differ.
        QCOMPARE(sorted, Chapters());
    }

    void thePdfLiesBesideTheProgram()
    {
        QFile pdf(QStringLiteral(VQL_BIN_DIR "/RZConfig_VQL27.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A real PDF starts with the five bytes "%PDF-".
        QVERIFY(pdf.read(5) == "%PDF-");
    }
};

QTEST_GUILESS_MAIN(TestUserManual)
#include "tst_usermanual.moc"
