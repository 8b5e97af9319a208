#pragma once
// A book from Markdown chapters: a title page, a table of contents with page numbers, and
// the chapters, each on a new page, laid out on pages of a given size. Pictures are
// scaled down to fit a page; tables get rules; the numbers in the table of contents are
// the pages the headings land on.

#include "core/manualbook.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <memory>

// A heading of the book and where it landed.
struct TBookHeading
{
    int Level = 1;
    QString Text;
    int Page = 1;       // 1-based, the title page being page 1
    qreal TopInPage = 0; // from the top of the page's text area, in layout units
};

class TBookDocument
{
public:
    // Layout units are pixels at 96 dpi; pageSize is the text area of one page.
    TBookDocument(const TBookSource &source, const QString &version, const QString &shotsFolder, QSizeF pageSize);

    // Reads the chapters and their pictures; false with Error() when one is missing.
    bool Build();
    QString Error() const { return FError; }

    QTextDocument &Document() { return *FDocument; }
    int PageCount() const;
    // Headings of levels 1 and 2, in reading order, with their pages.
    QList<TBookHeading> Headings() const;

private:
    QString ChapterMarkdown(const QString &path);
    bool LoadPictures();
    void StyleBlocks();
    void KeepHeadingsWithNext();
    qreal TopOf(const class QTextBlock &block) const;
    int PageOf(const class QTextBlock &block) const; // 0-based
    void AddTitlePage();
    void AddContents(int entries);
    void FillContentsPages();

    TBookSource FSource;
    QString FVersion;
    QString FShotsFolder;
    QSizeF FPageSize;
    QString FError;
    std::unique_ptr<QTextDocument> FDocument;
    // Image names as written in each chapter, resolved to files.
    QList<std::pair<QString, QString>> FPictureFiles;
    class QTextTable *FContents = nullptr;
};
