// The print preview of a report, and the seam through which tests replace it.

#include "workbench/reports/report.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace {

// The report's lines are read best at the page's full width; the dialog's own action is
// used, so that its tool bar shows the choice.
void FitPageWidth(QPrintPreviewDialog &preview)
{
    if (auto *fitWidth = preview.findChild<QAction *>(QStringLiteral("fitWidthAction"))) {
        fitWidth->trigger();
        return;
    }
    if (auto *pages = preview.findChild<QPrintPreviewWidget *>())
        pages->fitToWidth();
}

void PreviewReport(const TReport &report, QWidget *owner)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(TReport::PageLayout());
    printer.setDocName(report.Layout().Title());
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(report.Layout().Title());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&report](QPrinter *target) { report.Print(*target); });
    FitPageWidth(preview);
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
