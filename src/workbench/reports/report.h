#pragma once
// A report ready to print: a layout and one row of texts per record. It is laid out on A4
// with 10 mm margins: every page repeats the title and the column headings, the rows follow
// one per record (a long text in a wrapping column takes more lines), and the footer
// carries the page number. A report may carry a picture, drawn under the title of its
// first page above the table. The same layout goes to the print preview, a printer or a PDF.

#include "workbench/reports/reporttemplate.h"

#include <QFont>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>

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

// A drawing above the table of a report's first page.
class TReportPicture
{
public:
    virtual ~TReportPicture() = default;
    // The height the picture takes at width on device (both in its pixels).
    virtual double HeightFor(double width, const QPaintDevice &device) const = 0;
    // Draws the picture into rect with painter (on the device it was measured for).
    virtual void Paint(QPainter &painter, const QRectF &rect) const = 0;
};

struct TReportPage
{
    QList<TReportTextItem> Texts;
    QList<QLineF> Lines;
    std::shared_ptr<const TReportPicture> Picture; // first page only
    QRectF PictureRect;
    int FirstRow = 0;
    int RowCount = 0;
};

class TReport
{
public:
    TReport(TReportTemplate layout, QList<QStringList> rows, std::shared_ptr<const TReportPicture> picture = nullptr);

    static QPageLayout PageLayout();

    const TReportTemplate &Layout() const { return FLayout; }
    const QList<QStringList> &Rows() const { return FRows; }
    const TReportPicture *Picture() const { return FPicture.get(); }
    // A line under the title of every page (when, which project, which device).
    void SetHeaderText(const QString &text) { FHeaderText = text; }
    const QString &HeaderText() const { return FHeaderText; }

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
    std::shared_ptr<const TReportPicture> FPicture;
    QString FHeaderText;
};

// Shows a report to the user: by default a print preview, from which the user prints or
// saves a PDF. Tests install another viewer; nullptr puts the preview back.
using TReportViewer = std::function<void(const TReport &report, QWidget *owner)>;
void ShowReport(const TReport &report, QWidget *owner);
void SetReportViewer(TReportViewer viewer);
