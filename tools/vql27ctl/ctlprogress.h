#pragma once
// Progress on a terminal: one line redrawn in place, a bar with the step's tip. The line is
// cleared when the progress ends.

#include "workbench/operations/operationprogress.h"

#include <QTextStream>

class TTerminalProgress : public TOperationProgress
{
public:
    explicit TTerminalProgress(QTextStream &err) : FErr(err) {}
    ~TTerminalProgress() override;

    void SetRange(int min, int max) override;
    void Step(int position = -1) override;
    void SetTip(const QString &tip) override;

private:
    void Draw();

    QTextStream &FErr;
    int FMin = 0;
    int FMax = 0;
    int FPosition = 0;
    QString FTip;
    bool FDrawn = false;
};
