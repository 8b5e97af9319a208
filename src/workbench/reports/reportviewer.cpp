// The print preview of a report, and the seam through which tests replace it.

#include "workbench/reports/report.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

void PreviewReport(const TReport &report, QWidget *owner)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(TReport::PageLayout());
    printer.setDocName(report.Layout().Title());
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(report.Layout().Title());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&report](QPrinter *target) { report.Print(*target); });
    preview.exec();
}

TReportViewer &Viewer()
{
    static TReportViewer viewer;
    return viewer;
}

} // namespace

void ShowReport(const TReport &report, QWidget *owner)
{
    if (Viewer())
        Viewer()(report, owner);
    else
        PreviewReport(report, owner);
}

void SetReportViewer(TReportViewer viewer)
{
    Viewer() = std::move(viewer);
}
