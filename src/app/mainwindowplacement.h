#pragma once
// The main window opens where and as large as it was when it last closed (kept in
// "Options.ini"); the first time, on a large screen larger than its smallest size.

#include <QSize>

class QWidget;

// The first size of a window whose smallest size is minimum, on a screen area of
// available: three quarters of the area, at least minimum, at most half as large again.
QSize FirstWindowSize(const QSize &minimum, const QSize &available);

// The kept size and place, when there is one that fits a screen of this computer;
// otherwise FirstWindowSize, centred on the window's screen.
void RestoreMainWindowPlacement(QWidget &window);
// Keeps the window's size and place (and whether it is maximised) for the next run.
void SaveMainWindowPlacement(const QWidget &window);
