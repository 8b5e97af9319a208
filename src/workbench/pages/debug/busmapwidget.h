#pragma once
// The bus map on the Debug page: draws its model with the window's font and palette,
// shows a tile's row as its tooltip and tells which tile was clicked.

#include <QWidget>

class TBusMapModel;
class TBusMapPainter;

class TBusMapWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TBusMapWidget(const TBusMapModel &model, QWidget *parent = nullptr);

    // The model changed: new tiles, states, texts or threshold.
    void ModelChanged();
    const TBusMapModel &Model() const { return FModel; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // Where the tile of address lies (empty when the map has none).
    QRect TileRect(int address) const;
    // The tooltip at a point of the widget; empty where there is no tile.
    QString ToolTipAt(const QPoint &point) const;
    // Every word a tile may show fits at the current width.
    bool TextsFit() const;

signals:
    void TileClicked(int address);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TBusMapPainter Painter() const;
    int TileIndexAt(const QPoint &point) const;

    const TBusMapModel &FModel;
};
