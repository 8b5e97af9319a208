#pragma once
// The bus map as the picture above the diagnose report's table: a copy of the map as it
// was when the report was made, drawn black on white in the report's small type.

#include "workbench/busmap/busmapmodel.h"
#include "workbench/reports/report.h"

class TBusMapReportPicture : public TReportPicture
{
public:
    explicit TBusMapReportPicture(TBusMapModel model) : FModel(std::move(model)) {}

    const TBusMapModel &Model() const { return FModel; }
    double HeightFor(double width, const QPaintDevice &device) const override;
    void Paint(QPainter &painter, const QRectF &rect) const override;

private:
    TBusMapModel FModel;
};
