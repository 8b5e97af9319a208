// The manual's renderer on a small book, read back with poppler's tools (a reader that
// shares no code with the renderer): the outline, the pictures, the numbers in the contents
// and in the footers, the text in reading order; a missing picture fails the build.

#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Paths to the renderer and the fixture book are set at build time through these macros.
const QString Renderer = QStringLiteral(VQL_BIN_DIR "/vql27manualpdf");
const QString Fixture = QStringLiteral(VQL_TEST_DATA_DIR "/manualbook");

struct TRun
{
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs a program for at most 60 s and collects its output. A time-out returns exit code -1 with
// empty text, and a crash also gives -1.
TRun Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    TRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TRun Render(const QString &book, const QString &out)
{
    // The version given here is the one the title page must show; pictures are looked for in the
    // shots folder beside the book.
    return Run(Renderer, {book, QStringLiteral("--version"), QStringLiteral("9.8"), QStringLiteral("--shots"),
                          QFileInfo(book).absolutePath() + QStringLiteral("/shots"), QStringLiteral("--out"), out});
}

struct TOutlineItem
{
    int Depth = 0;
    int Page = 0;
    QString Title;
};

} // namespace

class TestManualBook : public QObject
{
    Q_OBJECT

    QTemporaryDir FFolder;
    QString FPdf;

    // Text of a single page through pdftotext; layout mode keeps a line's columns together, so a
    // contents entry keeps its title and page number on one line.
    QString PageText(int page, bool layout = false) const
    {
        QStringList arguments{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
        if (layout)
            arguments << QStringLiteral("-layout");
        // Without the form feed that ends each page.
        return Run(QStringLiteral("pdftotext"), arguments << FPdf << QStringLiteral("-")).Out.remove(u'\f');
    }

    int PageCount() const
    {
        // Page count from pdfinfo's Pages line, or 0 when the line is missing.
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run(QStringLiteral("pdfinfo"), {FPdf}).Out);
        return pages.hasMatch() ? pages.captured(1).toInt() : 0;
    }

    // The outline as pdftohtml lists it: nested <outline> elements of <item page="n">.
    QList<TOutlineItem> Outline() const
    {
        const QString xml = Run(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"),
                                                              QStringLiteral("-stdout"), FPdf})
                                .Out;
        QList<TOutlineItem> items;
        // Depth counts open outline elements, so top-level headings are at depth 1; each item line
        // takes the current depth.
        int depth = 0;
        static const QRegularExpression item(QStringLiteral("<item page=\"(\\d+)\">([^<]*)</item>"));
        for (const QString &line : xml.split(u'\n')) {
            if (line.startsWith(QLatin1String("<outline")))
                ++depth;
            else if (line.startsWith(QLatin1String("</outline")))
                --depth;
            else if (const QRegularExpressionMatch match = item.match(line); match.hasMatch())
                items.append({depth, match.captured(1).toInt(), match.captured(2)});
        }
        return items;
    }

private slots:
    // The book is rendered once here and shared by every test.
    void initTestCase()
    {
        for (const char *tool : {"pdftotext", "pdfinfo", "pdftohtml", "pdfimages"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                     "poppler-utils is missing: scripts/install-deps.sh installs it");
        QVERIFY(FFolder.isValid());
        FPdf = FFolder.filePath(QStringLiteral("book.pdf"));
        const TRun run = Render(Fixture + QStringLiteral("/book.txt"), FPdf);
        QVERIFY2(run.ExitCode == 0, qPrintable(run.Err));
    }

    void titlePageShowsTheBookAndVersionWithoutFooter()
    {
        // Empty lines are dropped, so exactly three lines show that no footer follows.
        const QStringList lines = PageText(1).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{"Fixture Book", "Test Manual", "Version 9.8"}));
    }

    // The outline must list the five headings in order and at their levels, each on a page that
    // shows its title.
    void outlineHoldsTheHeadingsWhereTheyAre()
    {
        const QList<TOutlineItem> outline = Outline();
        QStringList titles;
        QList<int> depths;
        for (const TOutlineItem &item : outline) {
            titles << item.Title;
            depths << item.Depth;
        }
        QCOMPARE(titles, (QStringList{"Alpha chapter", "Alpha steps", "Alpha table", "Beta chapter", "Beta closing"}));
        QCOMPARE(depths, (QList<int>{1, 2, 2, 1, 2}));
        // Each chapter starts a page; the long one runs over more than one.
        QCOMPARE(outline[0].Page, 3);
        QCOMPARE(outline[3].Page, 4);
        QVERIFY(outline[4].Page > outline[3].Page);
        for (const TOutlineItem &item : outline) {
            const QString text = PageText(item.Page);
            QVERIFY2(text.contains(item.Title), qPrintable(item.Title));
            // A chapter heading must be the first text on its page.
            if (item.Depth == 1)
                QVERIFY2(text.trimmed().startsWith(item.Title), qPrintable(item.Title));
        }
    }

    void contentsListTheOutlinesPages()
    {
        // The pattern needs the page number directly before a line end, matching how layout mode
        // prints an entry.
        const QString contents = PageText(2, true);
        QVERIFY(contents.trimmed().startsWith(QLatin1String("Contents")));
        for (const TOutlineItem &item : Outline()) {
            const QRegularExpression entry(QRegularExpression::escape(item.Title) + QStringLiteral("\\s+(\\d+)\\n"));
            const QRegularExpressionMatch match = entry.match(contents);
            QVERIFY2(match.hasMatch(), qPrintable(item.Title));
            QCOMPARE(match.captured(1).toInt(), item.Page);
        }
    }

    // Footers are checked from page 2 on; the footer's number must be the page's own position in
    // the file.
    void everyPageButTheTitleHasItsNumberInTheFooter()
    {
        const int pages = PageCount();
        QVERIFY(pages >= 5);
        for (int page = 2; page <= pages; ++page) {
            const QStringList lines = PageText(page, true).split(u'\n', Qt::SkipEmptyParts);
            QVERIFY(!lines.isEmpty());
            const QString footer = lines.last().simplified();
            QCOMPARE(footer, QStringLiteral("Fixture Book \u2013 Test Manual %1").arg(page));
        }
    }

    void everyPictureIsInAndAWideOneIsScaledToThePage()
    {
        // mid(2) drops the two header lines of pdfimages' list, leaving one row per picture.
        const QStringList rows = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), FPdf}).Out.split(u'\n', Qt::SkipEmptyParts).mid(2);
        QCOMPARE(rows.size(), 2);
        const QStringList square = rows[0].simplified().split(u' ');
        const QStringList wide = rows[1].simplified().split(u' ');
        // page num type width height color comp bpc enc interp object ID x-ppi ...
        QCOMPARE(square.mid(3, 2), (QStringList{"40", "40"}));
        QCOMPARE(wide.mid(3, 2), (QStringList{"2000", "300"}));
        // The wide picture sits on the page of the last heading.
        QCOMPARE(wide[0].toInt(), Outline().last().Page);
        // 2000 pixels on the text's width of 170 mm is about 299 pixels an inch; at its own
        // size (96 per inch) it would run off the page.
        QVERIFY2(wide[12].toInt() >= 290, qPrintable(rows[1]));
        QCOMPARE(square[12].toInt(), 96);
        // Screenshots are not turned into JPEG.
        QCOMPARE(wide[8], QStringLiteral("image"));
    }

    void textComesOutInReadingOrder()
    {
        // The whole text of all pages, read in order.
        const QString text = Run(QStringLiteral("pdftotext"), {FPdf, QStringLiteral("-")}).Out;
        QStringList expected{"Alpha opening paragraph.", "Step one of alpha.", "Step two of alpha.", "Name", "Value",
                             "Left cell", "Right cell", "Beta opening paragraph."};
        for (int line = 1; line < 90; ++line)
            expected << QStringLiteral("Beta padding line %1 of the long chapter.").arg(line, 2, 10, QLatin1Char('0'));
        expected << "Beta closing" << "Beta last words.";
        // Searching starts at the chapter heading found after the contents' last entry, so the
        // contents' titles are not taken as body text.
        qsizetype at = text.indexOf(QLatin1String("Alpha chapter"), text.indexOf(QLatin1String("Beta closing")));
        QVERIFY2(at > 0, "the chapters follow the contents");
        // Each phrase must be found after the previous one; a missing phrase gives -1 and fails.
        for (const QString &phrase : expected) {
            const qsizetype next = text.indexOf(phrase, at);
            QVERIFY2(next > at, qPrintable(phrase));
            at = next;
        }
        // Each heading once in the contents and once in its chapter: a page shows nothing of
        // the next one, not even clipped away.
        for (const TOutlineItem &item : Outline())
            QVERIFY2(text.count(item.Title) == 2, qPrintable(item.Title));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("1\\.\\s+Step one of alpha"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("2\\.\\s+Step two of alpha"))));
    }

    // Only the wide picture is copied, so the square picture that first.md needs is missing; the
    // renderer must exit with 1, name both files, and leave the old output untouched.
    void aMissingPictureFailsAndKeepsTheOldFile()
    {
        QTemporaryDir book;
        for (const QString &name : {QStringLiteral("book.txt"), QStringLiteral("first.md"), QStringLiteral("second.md")})
            QVERIFY(QFile::copy(Fixture + u'/' + name, book.filePath(name)));
        QVERIFY(QDir(book.path()).mkdir(QStringLiteral("shots")));
        QVERIFY(QFile::copy(Fixture + QStringLiteral("/shots/wide.png"), book.filePath(QStringLiteral("shots/wide.png"))));
        const QString out = book.filePath(QStringLiteral("old.pdf"));
        WriteTestFile(out, "old manual");

        const TRun run = Render(book.filePath(QStringLiteral("book.txt")), out);
        QCOMPARE(run.ExitCode, 1);
        QVERIFY2(run.Err.contains(QLatin1String("first.md")) && run.Err.contains(QLatin1String("square.png")),
                 qPrintable(run.Err));
        QCOMPARE(ReadTestFile(out), QByteArray("old manual"));
    }
};

QTEST_GUILESS_MAIN(TestManualBook)
#include "tst_manualbook.moc"
