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
    update();
}

QSize TStatusImagePanel::sizeHint() const
{
    return {width(), qMax(fontMetrics().height(), 16) + 2 * PanelPadding};
}

void TStatusImagePanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    QRect area = contentsRect().adjusted(PanelPadding, 0, -PanelPadding, 0);
    if (FImages && FImageIndex >= 0 && FImageIndex < FImages->size()) {
        const QPixmap &image = FImages->at(FImageIndex);
        const QSize imageSize = image.deviceIndependentSize().toSize();
        painter.drawPixmap(area.left(), area.top() + (area.height() - imageSize.height()) / 2, image);
        area.setLeft(area.left() + imageSize.width() + PanelPadding);
    }
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(FText, Qt::ElideRight, area.width()));
}
