#pragma once
// A report ready to print: a layout and one row of texts per record. It is laid out on A4
// with 10 mm margins: every page repeats the title and the column headings, the rows follow
// one per record (a long text in a wrapping column takes more lines), and the footer
// carries the page number. The same layout goes to the print preview, a printer or a PDF.

#include "workbench/reports/reporttemplate.h"

#include <QFont>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QWidget;

struct TReportTextItem
{
    QRectF Rect; // device pixels, relative to the printable area
    QString Text;
    QFont Font;
    int Flags = 0; // Qt::AlignmentFlag | Qt::TextFlag
};

struct TReportPage
{
    QList<TReportTextItem> Texts;
    QList<QLineF> Lines;
    int FirstRow = 0;
    int RowCount = 0;
};

class TReport
{
public:
    TReport(TReportTemplate layout, QList<QStringList> rows);

    static QPageLayout PageLayout();

    const TReportTemplate &Layout() const { return FLayout; }
    const QList<QStringList> &Rows() const { return FRows; }

    // The pages as they are drawn on device (at its resolution); at least one page.
    QList<TReportPage> Paginate(const QPaintDevice &device) const;
    // Draws one laid-out page with painter (whose origin is the printable area's corner).
    static void PaintPage(QPainter &painter, const TReportPage &page);
    // Draws every page on device, which gets the report's page layout; false when the
    // device cannot be painted on (a PDF file that cannot be created).
    bool Print(QPagedPaintDevice &device) const;
    // Renders the report to a PDF file without asking; false when it cannot be written.
    bool SavePdf(const QString &fileName) const;

private:
    TReportTemplate FLayout;
    QList<QStringList> FRows;
};

// Shows a report to the user: by default a print preview, from which the user prints or
// saves a PDF. Tests install another viewer; nullptr puts the preview back.
using TReportViewer = std::function<void(const TReport &report, QWidget *owner)>;
void ShowReport(const TReport &report, QWidget *owner);
void SetReportViewer(TReportViewer viewer);
