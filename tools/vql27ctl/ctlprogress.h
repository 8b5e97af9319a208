#pragma once
// Progress of a command: on a terminal one line redrawn in place, a bar with the step's tip,
// cleared when the progress ends; otherwise nothing shown. Ctrl-C asks the operation to stop
// after the exchange in flight.

#include "workbench/operations/operationprogress.h"

#include <QTextStream>

#include <atomic>

class TTerminalProgress : public TOperationProgress
{
public:
    // err: where the bar is drawn, or none; interrupted: the signal that stops the run, or none.
    TTerminalProgress(QTextStream *err, const std::atomic<int> *interrupted) : FErr(err), FInterrupted(interrupted) {}
    ~TTerminalProgress() override;

    void SetRange(int min, int max) override;
    void Step(int position = -1) override;
    void SetTip(const QString &tip) override;
    bool CancelRequested() const override { return FInterrupted && FInterrupted->load() != 0; }

private:
    void Draw();

    QTextStream *FErr;
    const std::atomic<int> *FInterrupted;
    int FMin = 0;
    int FMax = 0;
    int FPosition = 0;
    QString FTip;
    bool FDrawn = false;
};
