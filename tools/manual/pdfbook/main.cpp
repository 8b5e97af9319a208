// vql27manualpdf BOOK --version V --shots FOLDER --out FILE.pdf
// Renders the user's manual from its Markdown chapters (named by the book file) and the
// screenshots of the build into an A4 PDF.

#include "bookdocument.h"
#include "bookpdf.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Layout needs fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and painting into QPdfWriter need the GUI application object, even on the offscreen
    // platform.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the user's manual to PDF."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("book"), QStringLiteral("The book file naming the chapters."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("The program's version."),
                                     QStringLiteral("version"));
    const QCommandLineOption shots(QStringLiteral("shots"), QStringLiteral("The folder of the screenshots."),
                                   QStringLiteral("folder"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The PDF to write."), QStringLiteral("file"));
    parser.addOptions({version, shots, out});
    // process() prints help, or reports unknown options, and exits by itself.
    parser.process(app);
    // Only the book and --out are required. An absent --version or --shots gives an empty value.
    if (parser.positionalArguments().size() != 1 || !parser.isSet(out)) {
        std::fputs("usage: vql27manualpdf BOOK --version V --shots FOLDER --out FILE.pdf\n", stderr);
        return 1;
    }

    QString error;
    // ReadBookFile reports failure through error, so a non-empty error decides, not the returned
    // source.
    const TBookSource source = ReadBookFile(parser.positionalArguments().first(), error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "vql27manualpdf: %s\n", qPrintable(error));
        return 1;
    }
    // The text area is passed so that the document's page height is the same as the slices
    // WriteBookPdf cuts.
    TBookDocument book(source, parser.value(version), parser.value(shots), TBookPage::TextArea());
    if (!book.Build()) {
        std::fprintf(stderr, "vql27manualpdf: %s\n", qPrintable(book.Error()));
        return 1;
    }
    // For example, title "Manual" and subtitle "Setup" give "Manual – Setup". The same text is
    // also the PDF's title and creator.
    const QString footer = QStringLiteral("%1 \u2013 %2").arg(source.Title, source.Subtitle);
    if (!WriteBookPdf(book, footer, parser.value(out), error)) {
        std::fprintf(stderr, "vql27manualpdf: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
