// How long the trace page takes to append one batch of 100 records (one timer tick's worth)
// to a trace that already holds 10,000 rows, with the grid shown and painted; runs offscreen.

#include "nostationlink.h"
#include "bus/devicelink.h"
#include "project/projectdocument.h"
#include "shell/operationview.h"
#include "workbench/operations/operationprogress.h"
#include "workbench/pages/trace/tracepage.h"
#include "workbench/workbenchcontext.h"
#include "workbench/workbenchhost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class TBenchContext : public TWorkbenchContext, public TWorkbenchHost
{
public:
    TDeviceLink &Link() override { return FLink; }
    TWorkbenchHost &Host() override { return *this; }
    TProjectDocument &Project() override { return FProject; }
    TOperationProgress &Progress() override { return FProgress; }
    TOperationView &OperationView() override { return FView; }
    void ShowAllPages() override {}
    void TakeAllPages() override {}
    void AccessCardsChanged(std::optional<int>) override {}
    void SetDocumentTitle(const QString &) override {}

private:
    TNoStationLink FLink;
    TProjectDocument FProject;
    TNoProgress FProgress;
    TNoOperationView FView;
};

TTraceRecordList Batch(int count, int first)
{
    TTraceRecordList records;
    for (int i = 0; i < count; ++i) {
        auto record = std::make_unique<TDeviceCmd_91_R>();
        const int n = first + i;
        record->CmdData = QByteArray("0") + char(n % 3 ? '0' : '1') + char(n % 32) + char(0x01) + char(0x30 + n % 16) +
                          QByteArray(8, char(n));
        record->DoParse();
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBenchContext context;
    TTracePage page(context);
    page.resize(926, 560);
    page.show();
    QApplication::processEvents();

    constexpr int BatchSize = 100;
    constexpr int Rows = 10000;
    for (int row = 0; row < Rows; row += BatchSize)
        page.AppendRecords(Batch(BatchSize, row));
    QApplication::processEvents();

    // Each sample: the batch goes into the table and the grid, which then paints.
    constexpr int Samples = 30;
    std::vector<double> times;
    int rows = Rows;
    for (int sample = 0; sample < Samples; ++sample) {
        QElapsedTimer timer;
        timer.start();
        page.AppendRecords(Batch(BatchSize, rows));
        page.findChild<QTableView *>(QStringLiteral("Grid_Trace"))->viewport()->repaint();
        QApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        rows += BatchSize;
    }
    std::sort(times.begin(), times.end());
    std::printf("trace grid: append a batch of %d records at %d rows (appended, shown, painted)\n", BatchSize, Rows);
    std::printf("  median %.2f ms, best %.2f ms, worst %.2f ms over %d batches (up to %d rows)\n",
                times[times.size() / 2], times.front(), times.back(), Samples, rows);
    return 0;
}
