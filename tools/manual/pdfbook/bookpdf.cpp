/*
 * Prints a laid-out book to PDF. The one tall QTextDocument is drawn slice by slice, one text-area
 * height per PDF page, into an in-memory QPdfWriter. The painter is shifted and clipped so each
 * slice lands inside the page margins, and a footer is added from the second page on. The bytes
 * then go with an outline of the headings to WithPdfOutline, and the result is saved. Layout units
 * are 96 dpi pixels, and the painter is scaled to the writer's resolution.
 */
#include "bookpdf.h"

#include "bookdocument.h"
#include "pdfoutline.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr qreal LayoutDpi = 96;
constexpr qreal PointsPerInch = 72;
constexpr qreal MmPerInch = 25.4;
constexpr qreal FooterPointSize = 8;

qreal MmToLayout(qreal mm)
{
    // For example, 20 mm becomes 20 / 25.4 * 96, about 75.6 layout units.
    return mm / MmPerInch * LayoutDpi;
}

void PaintFooter(QPainter &painter, const QString &footer, int page)
{
    const QMarginsF margins = TBookPage::MarginsMm();
    const QSizeF area = TBookPage::TextArea();
    // The footer rule sits 6 mm below the bottom of the text area, inside the 22 mm bottom margin.
    const qreal ruleY = MmToLayout(margins.top()) + area.height() + MmToLayout(6);
    const qreal left = MmToLayout(margins.left());
    painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.5));
    painter.drawLine(QPointF(left, ruleY), QPointF(left + area.width(), ruleY));
    // In layout units: a point size would be taken at the PDF's own resolution.
    QFont font(QStringLiteral("DejaVu Sans"));
    // 8 pt at 96 dpi is 8 / 72 * 96, about 10.67, rounded to 11 pixels.
    font.setPixelSize(qRound(FooterPointSize / PointsPerInch * LayoutDpi));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF line(left, ruleY + 2, area.width(), MmToLayout(6));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, footer);
    painter.drawText(line, Qt::AlignRight | Qt::AlignTop, QString::number(page));
}

} // namespace

QSizeF TBookPage::TextArea()
{
    const QMarginsF margins = MarginsMm();
    // With margins of 20, 18, 20 and 22 mm the area is 170 by 257 mm, about 642.5 by 971.3 layout
    // units.
    return {MmToLayout(WidthMm - margins.left() - margins.right()),
            MmToLayout(HeightMm - margins.top() - margins.bottom())};
}

bool WriteBookPdf(TBookDocument &book, const QString &footer, const QString &path, QString &error)
{
    // The PDF is built in memory, because the outline has to be appended before anything reaches
    // path.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter are scoped so that painting has ended and the PDF is complete in
        // buffer before buffer.data() is read below.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // With zero margins the painter's origin is the paper's corner; the margins come from the
        // translation by origin.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(footer);
        writer.setCreator(footer);
        QPainter painter(&writer);
        // Screenshots stay sharp: no JPEG.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        // For example, a writer at 1200 dpi gives a scale of 12.5.
        const qreal scale = writer.resolution() / LayoutDpi;
        painter.scale(scale, scale);
        QTextDocument &document = book.Document();
        const QSizeF area = TBookPage::TextArea();
        const QPointF origin(MmToLayout(TBookPage::MarginsMm().left()), MmToLayout(TBookPage::MarginsMm().top()));
        const int pages = book.PageCount();
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            painter.save();
            // Moving up by page * area height brings the slice that starts at that height to the
            // top margin; page index 2 moves up about 1942.6 units.
            painter.translate(origin.x(), origin.y() - page * area.height());
            // Less a hair at the bottom: the next page's first line starts on the edge, and
            // clipped text would still be in the PDF's text.
            const QRectF visible(0, page * area.height(), area.width(), area.height() - 1);
            painter.setClipRect(visible);
            document.drawContents(&painter, visible);
            painter.restore();
            // Index 0 is the title page. The numbers printed are 1-based, so index 1 prints 2.
            if (page > 0)
                PaintFooter(painter, footer, page + 1);
        }
    }

    QList<TOutlineEntry> outline;
    // 297 mm is about 841.9 pt. PDF destinations count y from the page's bottom.
    const qreal pageHeightPt = TBookPage::HeightMm / MmPerInch * PointsPerInch;
    const qreal layoutToPt = PointsPerInch / LayoutDpi;
    // Top = page height minus (top margin + TopInPage) in points. With TopInPage 0 that is 841.9 -
    // 68.0 * 0.75, about 790.9.
    for (const TBookHeading &heading : book.Headings())
        outline.append({heading.Level, heading.Text, heading.Page,
                        pageHeightPt - (MmToLayout(TBookPage::MarginsMm().top()) + heading.TopInPage) * layoutToPt});
    const QByteArray pdf = WithPdfOutline(buffer.data(), outline, error);
    // WithPdfOutline returns empty bytes on failure and has already set error.
    if (pdf.isEmpty())
        return false;

    // An old manual stays until the new one is complete.
    QSaveFile file(path);
    // Comparing the written size catches a short write. Any failure keeps the error text of
    // QSaveFile.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
