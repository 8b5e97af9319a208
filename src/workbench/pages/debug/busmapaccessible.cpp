#include "workbench/pages/debug/busmapaccessible.h"

#include "i18n/textcatalogue.h"
#include "workbench/busmap/busmapmodel.h"
#include "workbench/pages/debug/busmapwidget.h"

#include <QPointer>
#include <QWindow>

namespace {

// One tile (index 0, 1, ...) or, after the tiles, the low-voltage line.
class TBusMapPartAccessible : public QAccessibleInterface
{
public:
    TBusMapPartAccessible(TBusMapWidget *map, int index) : FMap(map), FIndex(index) {}

    bool isValid() const override { return FMap && FIndex < PartCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FMap ? FMap->window()->windowHandle() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return FMap ? QAccessible::queryAccessibleInterface(FMap) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return IsTile() ? QAccessible::Cell : QAccessible::StaticText; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !FMap || !FMap->isVisible();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid() || kind != QAccessible::Name)
            return {};
        if (!IsTile())
            return FMap->Model().LowVoltageLine();
        // The tooltip's lines, read as one sentence.
        return TBusMapModel::ToolTipOf(FMap->Model().Tiles().at(FIndex)).replace(u'\n', QStringLiteral(", "));
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = IsTile() ? FMap->TileRect(FMap->Model().Tiles().at(FIndex).Address) : FMap->rect();
        return QRect(FMap->mapToGlobal(local.topLeft()), local.size());
    }

private:
    bool IsTile() const { return FMap && FIndex < FMap->Model().Tiles().size(); }
    int PartCount() const
    {
        return int(FMap->Model().Tiles().size()) + (FMap->Model().LowVoltageLine().isEmpty() ? 0 : 1);
    }

    QPointer<TBusMapWidget> FMap;
    int FIndex;
};

QAccessibleInterface *BusMapFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TBusMapWidget") && object && object->isWidgetType())
        if (auto *map = qobject_cast<TBusMapWidget *>(object))
            return new TBusMapAccessible(map);
    return nullptr;
}

}

TBusMapAccessible::TBusMapAccessible(TBusMapWidget *map) : QAccessibleWidget(map, QAccessible::Graphic) {}

TBusMapAccessible::~TBusMapAccessible()
{
    for (const QAccessible::Id id : std::as_const(FChildren))
        QAccessible::deleteAccessibleInterface(id);
}

TBusMapWidget *TBusMapAccessible::Map() const
{
    return static_cast<TBusMapWidget *>(widget());
}

QString TBusMapAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name)
        return Text(u"Label_BusMap");
    if (kind == QAccessible::Description)
        return Map()->Model().LowVoltageLine();
    return QAccessibleWidget::text(kind);
}

int TBusMapAccessible::childCount() const
{
    return int(Map()->Model().Tiles().size()) + (Map()->Model().LowVoltageLine().isEmpty() ? 0 : 1);
}

QAccessibleInterface *TBusMapAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto found = FChildren.constFind(index); found != FChildren.cend())
        return QAccessible::accessibleInterface(*found);
    auto *part = new TBusMapPartAccessible(Map(), index);
    FChildren.insert(index, QAccessible::registerAccessibleInterface(part));
    return part;
}

int TBusMapAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (auto it = FChildren.cbegin(); it != FChildren.cend(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    return -1;
}

void TBusMapAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(BusMapFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
