#include "workbench/pages/debug/busmapwidget.h"

#include "workbench/busmap/busmappainter.h"
#include "workbench/pages/debug/busmapaccessible.h"

#include <QAccessible>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// The width sizeHint asks for: eight tiles of the default range side by side.
constexpr int PreferredWidth = 640;
}

TBusMapWidget::TBusMapWidget(const TBusMapModel &model, QWidget *parent) : QWidget(parent), FModel(model)
{
    setObjectName(QStringLiteral("Map_Bus"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    TBusMapAccessible::Install();
}

TBusMapPainter TBusMapWidget::Painter() const
{
    return TBusMapPainter(FModel, font(), this, TBusMapColours::OfPalette(palette()));
}

void TBusMapWidget::ModelChanged()
{
    updateGeometry();
    update();
    // A screen reader reads the tiles and the line again.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

int TBusMapWidget::heightForWidth(int width) const
{
    return int(Painter().HeightFor(width));
}

QSize TBusMapWidget::sizeHint() const
{
    return QSize(PreferredWidth, heightForWidth(PreferredWidth));
}

int TBusMapWidget::TileIndexAt(const QPoint &point) const
{
    return Painter().TileAt(point, width());
}

QRect TBusMapWidget::TileRect(int address) const
{
    for (int i = 0; i < FModel.Tiles().size(); ++i)
        if (FModel.Tiles().at(i).Address == address)
            return Painter().TileRect(i, width()).toAlignedRect();
    return {};
}

QString TBusMapWidget::ToolTipAt(const QPoint &point) const
{
    const int index = TileIndexAt(point);
    return index < 0 ? QString() : TBusMapModel::ToolTipOf(FModel.Tiles().at(index));
}

bool TBusMapWidget::TextsFit() const
{
    return Painter().TextsFit(width());
}

bool TBusMapWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = ToolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this, TileRect(FModel.Tiles().at(TileIndexAt(help->pos())).Address));
        return true;
    }
    return QWidget::event(event);
}

void TBusMapWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Painter().Paint(painter, QRectF(rect()));
}

void TBusMapWidget::mousePressEvent(QMouseEvent *event)
{
    const int index = event->button() == Qt::LeftButton ? TileIndexAt(event->position().toPoint()) : -1;
    if (index >= 0)
        emit TileClicked(FModel.Tiles().at(index).Address);
    QWidget::mousePressEvent(event);
}
