// Times the card-file sub-page's own work with 1000 cards, its grid shown (offscreen):
// opening a 1000-card file, appending 1000 cards to an empty list (the cards as the
// device's read hands them over; the bus exchanges themselves are not timed) and Clear All.
// Prints the median of a few runs of each.

#include "nostationlink.h"
#include "shell/userprompter.h"
#include "bus/devicelink.h"
#include "project/projectdocument.h"
#include "griddata/memorytable.h"
#include "shell/operationview.h"
#include "workbench/operations/operationprogress.h"
#include "workbench/pages/accessfile/accessfilepage.h"
#include "workbench/workbenchcontext.h"
#include "workbench/workbenchhost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Runs = 5;
constexpr int Cards = 1000;

class TBenchHost : public TWorkbenchHost
{
public:
    TDeviceLink &Link() override { return FLink; }
    void SetDocumentTitle(const QString &) override {}

private:
    TNoStationLink FLink;
};

class TNoProgress : public TOperationProgress
{
public:
    void SetRange(int, int) override {}
    void Step(int) override {}
    void SetTip(const QString &) override {}
};

class TBenchContext : public TWorkbenchContext
{
public:
    TDeviceLink &Link() override { return FHost.Link(); }
    TWorkbenchHost &Host() override { return FHost; }
    TProjectDocument &Project() override { return FProject; }
    TOperationProgress &Progress() override { return FProgress; }
    TOperationView &OperationView() override { return FView; }
    void ShowAllPages() override {}
    void TakeAllPages() override {}
    void AccessCardsChanged(std::optional<int>) override {}

private:
    TBenchHost FHost;
    TProjectDocument FProject;
    TNoProgress FProgress;
    TNoOperationView FView;
};

// Answers every question with Yes (or OK) and every file dialog with one file.
class TBenchPrompter : public TUserPrompter
{
public:
    explicit TBenchPrompter(QString fileName) : FFileName(std::move(fileName)) { SetUserPrompter(this); }
    ~TBenchPrompter() override { SetUserPrompter(nullptr); }
    int Message(QWidget *, TMessageKind kind, const QString &, const QString &) override
    {
        return kind == TMessageKind::Error || kind == TMessageKind::Info ? IDOK : IDYES;
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return FFileName; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return FFileName;
    }

private:
    QString FFileName;
};

TCardList SampleCards()
{
    TCardList cards;
    for (int i = 0; i < Cards; ++i) {
        const QString cardNo = QString::number(10000001 + i);
        cards.emplace_back(cardNo, TCardItem{QStringLiteral("%1").arg(i % 33, 2, 10, QLatin1Char('0')), cardNo, {}});
    }
    return cards;
}

// The median time of runs of action in ms, prepare run before each one untimed.
double MedianMs(const std::function<void()> &prepare, const std::function<void()> &action)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        prepare();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        action();
        // What the grid does with the new rows belongs to the action.
        QApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("cards.acd"));
    const TCardList cards = SampleCards();
    TDevice_VQL27X::SaveCardList(cards, QString(), QString(), fileName);

    TBenchPrompter prompter(fileName);
    TBenchContext context;
    TAccessFilePage page(context);
    page.resize(700, 450);
    page.show();
    const auto click = [&](const char *button) { page.findChild<QPushButton *>(button)->click(); };
    const auto clear = [&] { click("Btn_NewAccessFile"); };
    const auto fill = [&] { page.AppendCards(cards); };

    const double openMs = MedianMs(clear, [&] { click("Btn_OpenAccessFile"); });
    const double appendMs = MedianMs(clear, [&] { page.AppendCards(cards); });
    const double clearMs = MedianMs(fill, [&] { click("Btn_ClearFileCard"); });
    if (page.Query_Access().RecordCount() != 0)
        return 1;

    std::printf("card-file page, %d cards, median of %d runs:\n", Cards, Runs);
    std::printf("  %-32s %8.1f ms\n", "open a 1000-card file:", openMs);
    std::printf("  %-32s %8.1f ms\n", "append 1000 cards (read aside):", appendMs);
    std::printf("  %-32s %8.1f ms\n", "clear all:", clearMs);
    return 0;
}
