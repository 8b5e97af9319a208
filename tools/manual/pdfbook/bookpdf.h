#pragma once
// Prints a book to an A4 PDF: the laid-out pages with a footer (the book's title and the
// page number; none on the title page), and an outline of its headings.

#include <QMarginsF>
#include <QSizeF>
#include <QString>

class TBookDocument;

struct TBookPage
{
    // A4 in millimetres, and the margins around the text area; the footer sits in the
    // bottom margin.
    static constexpr qreal WidthMm = 210;
    static constexpr qreal HeightMm = 297;
    static QMarginsF MarginsMm() { return {20, 18, 20, 22}; }
    // The text area in layout units (pixels at 96 dpi).
    static QSizeF TextArea();
};

// Writes the book to path; false with error when the file cannot be written.
bool WriteBookPdf(TBookDocument &book, const QString &footer, const QString &path, QString &error);
