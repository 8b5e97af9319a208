/*
 * Draws a one-line progress bar with a tip on standard error and redraws it after every change.
 * When the bar was drawn, the destructor clears the line.
 */
#include "ctlprogress.h"

namespace {
constexpr int BarWidth = 30;
constexpr int TipWidth = 40;
}

TTerminalProgress::~TTerminalProgress()
{
    if (FDrawn) {
        *FErr << "\r\x1b[K";
        FErr->flush();
    }
}

void TTerminalProgress::SetRange(int min, int max)
{
    FMin = min;
    FMax = max;
    FPosition = min;
    Draw();
}

void TTerminalProgress::Step(int position)
{
    // A negative position advances the bar by one step.
    FPosition = position < 0 ? FPosition + 1 : position;
    Draw();
}

void TTerminalProgress::SetTip(const QString &tip)
{
    FTip = tip;
    Draw();
}

void TTerminalProgress::Draw()
{
    if (!FErr)
        return;
    const int span = FMax - FMin;
    // For example, with min 0, max 200 and position 50, done is 50*30/200 = 7 and percent is 25; a
    // zero span draws an empty bar at 0%.
    const int done = span > 0 ? qBound(0, (FPosition - FMin) * BarWidth / span, BarWidth) : 0;
    const int percent = span > 0 ? qBound(0, (FPosition - FMin) * 100 / span, 100) : 0;
    *FErr << "\r\x1b[K[" << QString(done, u'#') << QString(BarWidth - done, u' ') << "] " << percent << "% "
          << FTip.left(TipWidth);
    FErr->flush();
    FDrawn = true;
}
