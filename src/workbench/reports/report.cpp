#include "workbench/reports/report.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

constexpr double MarginMm = 10;
constexpr int TitlePointSize = 14;
constexpr int TextPointSize = 9;
// Space around a cell's text, in points.
constexpr double CellPaddingPt = 2;

QFont ReportFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Sans Serif"), pointSize);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

// The measures of one device: fonts, padding and the column edges.
struct TMeasures
{
    TMeasures(const QPaintDevice &device, const TReportTemplate &layout, double width)
        : Title(ReportFont(TitlePointSize, true)), Heading(ReportFont(TextPointSize, true)),
          Body(ReportFont(TextPointSize, false)), Padding(CellPaddingPt * device.logicalDpiY() / 72.0),
          BodyMetrics(Body, &device), HeadingMetrics(Heading, &device), TitleMetrics(Title, &device)
    {
        double total = 0;
        for (const TReportColumn &column : layout.Columns())
            total += column.Width;
        double x = 0;
        for (const TReportColumn &column : layout.Columns()) {
            const double w = total > 0 ? width * column.Width / total : 0;
            Columns.append({x, w});
            x += w;
        }
    }

    // Whether a cell's text breaks onto more lines: every heading (a long heading in
    // another language must not run into its neighbour), and the wrapping columns.
    static bool Wraps(const TReportTemplate &layout, int column, bool heading)
    {
        return heading || layout.Columns().at(column).Wrap;
    }

    // Height of a row of texts (wrapping cells may take more lines).
    double RowHeight(const QStringList &cells, const TReportTemplate &layout, const QFontMetricsF &metrics,
                     bool heading) const
    {
        double height = metrics.height();
        for (int i = 0; i < Columns.size() && i < cells.size(); ++i) {
            if (!Wraps(layout, i, heading))
                continue;
            const QRectF bounds(0, 0, std::max(Columns[i].second - 2 * Padding, 1.0), 1e9);
            height = std::max(height, metrics.boundingRect(bounds, WrapFlag(layout, i), cells.at(i)).height());
        }
        return height + 2 * Padding;
    }

    // Data breaks anywhere; headings between words.
    static int WrapFlag(const TReportTemplate &layout, int column)
    {
        return layout.Columns().at(column).Wrap ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
    }

    QFont Title, Heading, Body;
    double Padding;
    QFontMetricsF BodyMetrics, HeadingMetrics, TitleMetrics;
    QList<std::pair<double, double>> Columns; // left edge and width
};

void AddRow(TReportPage &page, const TMeasures &m, const TReportTemplate &layout, const QStringList &cells,
            double top, double height, bool heading)
{
    const QFont &font = heading ? m.Heading : m.Body;
    const QFontMetricsF &metrics = heading ? m.HeadingMetrics : m.BodyMetrics;
    for (int i = 0; i < m.Columns.size(); ++i) {
        const QRectF cell(m.Columns[i].first + m.Padding, top + m.Padding, m.Columns[i].second - 2 * m.Padding,
                          height - 2 * m.Padding);
        if (TMeasures::Wraps(layout, i, heading)) {
            page.Texts.append({cell, cells.value(i), font, int(Qt::AlignLeft | Qt::AlignTop) | TMeasures::WrapFlag(layout, i)});
        } else {
            // One line: what does not fit ends in an ellipsis instead of running into the next column.
            page.Texts.append({cell, metrics.elidedText(cells.value(i), Qt::ElideRight, cell.width()), font,
                               Qt::AlignLeft | Qt::AlignTop});
        }
    }
}

} // namespace

TReport::TReport(TReportTemplate layout, QList<QStringList> rows, std::shared_ptr<const TReportPicture> picture)
    : FLayout(std::move(layout)), FRows(std::move(rows)), FPicture(std::move(picture))
{
}

QPageLayout TReport::PageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

QList<TReportPage> TReport::Paginate(const QPaintDevice &device) const
{
    const QRect area = PageLayout().paintRectPixels(device.logicalDpiX());
    const double width = area.width();
    const TMeasures m(device, FLayout, width);

    QStringList headings;
    for (const TReportColumn &column : FLayout.Columns())
        headings.append(FLayout.ObjectText(column.HeadingObject));
    const double titleHeight = m.TitleMetrics.height() + 2 * m.Padding;
    const double headingHeight = m.RowHeight(headings, FLayout, m.HeadingMetrics, true);
    const double footerHeight = m.BodyMetrics.height() + 2 * m.Padding;
    const double bodyBottom = area.height() - footerHeight;

    QList<TReportPage> pages;
    int row = 0;
    do {
        TReportPage page;
        page.FirstRow = row;
        page.Texts.append({QRectF(0, 0, width, titleHeight), FLayout.Title(), m.Title, Qt::AlignHCenter | Qt::AlignVCenter});
        double headingTop = titleHeight + m.Padding;
        if (!FHeaderText.isEmpty()) {
            const double headerHeight = m.BodyMetrics.height() + 2 * m.Padding;
            page.Texts.append({QRectF(0, headingTop, width, headerHeight),
                               m.BodyMetrics.elidedText(FHeaderText, Qt::ElideRight, width), m.Body,
                               Qt::AlignLeft | Qt::AlignVCenter});
            headingTop += headerHeight + m.Padding;
        }
        if (FPicture && pages.isEmpty()) {
            page.Picture = FPicture;
            page.PictureRect = QRectF(0, headingTop, width, FPicture->HeightFor(width, device));
            headingTop = page.PictureRect.bottom() + 2 * m.Padding;
        }
        AddRow(page, m, FLayout, headings, headingTop, headingHeight, true);
        const double bodyTop = headingTop + headingHeight;
        page.Lines.append(QLineF(0, bodyTop, width, bodyTop));
        double y = bodyTop;
        while (row < FRows.size()) {
            const double height = m.RowHeight(FRows.at(row), FLayout, m.BodyMetrics, false);
            // A row taller than a whole page still gets a page of its own.
            if (y + height > bodyBottom && page.RowCount > 0)
                break;
            AddRow(page, m, FLayout, FRows.at(row), y, height, false);
            y += height;
            ++row;
            ++page.RowCount;
        }
        page.Lines.append(QLineF(0, bodyBottom, width, bodyBottom));
        pages.append(page);
    } while (row < FRows.size());

    for (int i = 0; i < pages.size(); ++i)
        pages[i].Texts.append({QRectF(0, bodyBottom, width, footerHeight),
                               QStringLiteral("%1 / %2").arg(i + 1).arg(pages.size()), m.Body,
                               Qt::AlignHCenter | Qt::AlignVCenter});
    return pages;
}

void TReport::PaintPage(QPainter &painter, const TReportPage &page)
{
    if (page.Picture)
        page.Picture->Paint(painter, page.PictureRect);
    for (const QLineF &line : page.Lines)
        painter.drawLine(line);
    for (const TReportTextItem &item : page.Texts) {
        painter.setFont(item.Font);
        painter.drawText(item.Rect, item.Flags, item.Text);
    }
}

bool TReport::Print(QPagedPaintDevice &device) const
{
    device.setPageLayout(PageLayout());
    const QList<TReportPage> pages = Paginate(device);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        PaintPage(painter, pages[i]);
    }
    return painter.end();
}

bool TReport::SavePdf(const QString &fileName) const
{
    QPdfWriter writer(fileName);
    writer.setTitle(FLayout.Title());
    writer.setCreator(QStringLiteral("VQL27-Config"));
    writer.setResolution(300);
    return Print(writer);
}
