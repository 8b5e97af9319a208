#include "app/mainwindowplacement.h"

#include "settings/programoptions.h"
#include "shell/centreonscreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QSize FirstWindowSize(const QSize &minimum, const QSize &available)
{
    const auto fit = [](int smallest, int space) {
        return std::max(smallest, std::min(space * 3 / 4, smallest * 3 / 2));
    };
    return {fit(minimum.width(), available.width()), fit(minimum.height(), available.height())};
}

void RestoreMainWindowPlacement(QWidget &window)
{
    if (const QByteArray kept = MainWindowGeometry(); !kept.isEmpty() && window.restoreGeometry(kept))
        return;
    if (const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen())
        window.resize(FirstWindowSize(window.minimumSize(), screen->availableGeometry().size()));
    CentreOnScreen(&window);
}

void SaveMainWindowPlacement(const QWidget &window)
{
    SetMainWindowGeometry(window.saveGeometry());
}
