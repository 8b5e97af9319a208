/*
 * Paints a fixed-width sunken status panel: an optional picture at the left and a text elided to
 * the space left over. The picture is looked up by index in a list the panel does not own. A null
 * list or an out-of-range index draws no picture. Both setters return early when nothing changed,
 * so they repaint only on a real change. TextArea is shared by painting and TextFits, so measuring
 * matches drawing.
 */
#include "forms/statusimagepanel.h"

#include <QPainter>

namespace {
constexpr int PanelPadding = 4;
}

TStatusImagePanel::TStatusImagePanel(const QList<QPixmap> *images, int width, QWidget *parent)
    : QFrame(parent), FImages(images)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setFixedWidth(width);
}

void TStatusImagePanel::SetImageIndex(int index)
{
    if (index == FImageIndex)
        return;
    FImageIndex = index;
    update();
}

void TStatusImagePanel::SetText(const QString &text)
{
    if (text == FText)
        return;
    FText = text;
    // The text is painted: assistive technology reads it as the panel's name.
    setAccessibleName(text);
    update();
}

QSize TStatusImagePanel::sizeHint() const
{
    // The width stays fixed, and the height is the larger of the font height and 16, plus 4 px
    // padding top and bottom.
    return {width(), qMax(fontMetrics().height(), 16) + 2 * PanelPadding};
}

const QPixmap *TStatusImagePanel::Image() const
{
    // Index -1, the default, or any index at or past the list's size yields no picture.
    return FImages && FImageIndex >= 0 && FImageIndex < FImages->size() ? &FImages->at(FImageIndex) : nullptr;
}

QRect TStatusImagePanel::TextArea() const
{
    QRect area = contentsRect().adjusted(PanelPadding, 0, -PanelPadding, 0);
    if (const QPixmap *image = Image())
        area.setLeft(area.left() + image->deviceIndependentSize().toSize().width() + PanelPadding);
    return area;
}

int TStatusImagePanel::WidthFor(const QString &text) const
{
    const QMargins frame = contentsMargins();
    // The width uses the first image whatever the current index, so it does not change as the
    // picture blinks on and off. For example, margins 1 + 1, padding 8, text 80 and the extra 1
    // give 91, and an 18 px image plus padding 4 makes 113.
    int needed = frame.left() + frame.right() + 2 * PanelPadding + fontMetrics().horizontalAdvance(text) + 1;
    if (FImages && !FImages->isEmpty())
        needed += FImages->first().deviceIndependentSize().toSize().width() + PanelPadding;
    return needed;
}

bool TStatusImagePanel::TextFits() const
{
    return fontMetrics().horizontalAdvance(FText) <= TextArea().width();
}

void TStatusImagePanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (const QPixmap *image = Image()) {
        const QRect inside = contentsRect();
        const QSize imageSize = image->deviceIndependentSize().toSize();
        // The picture is centred vertically in the contents, in logical pixels.
        painter.drawPixmap(inside.left() + PanelPadding, inside.top() + (inside.height() - imageSize.height()) / 2, *image);
    }
    const QRect area = TextArea();
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(FText, Qt::ElideRight, area.width()));
}
