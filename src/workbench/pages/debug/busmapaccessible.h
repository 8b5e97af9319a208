#pragma once
// The bus map for assistive technology (screen readers): the map is painted, so it tells
// its contents itself. It is named as the map; its children are one item per tile, named as
// the tile's tooltip reads, and the low-voltage line under the tiles.

#include <QAccessibleWidget>
#include <QHash>

class TBusMapWidget;

class TBusMapAccessible : public QAccessibleWidget
{
public:
    explicit TBusMapAccessible(TBusMapWidget *map);
    ~TBusMapAccessible() override;

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    TBusMapWidget *Map() const;

    // Installs the factory that gives every bus map this interface (once per program).
    static void Install();

private:
    // The children, made when first asked for; the registry owns them.
    mutable QHash<int, QAccessible::Id> FChildren;
};
