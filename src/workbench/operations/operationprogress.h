#pragma once
// What a device operation tells about its progress while it runs: the range of the bar,
// each step, and a tip text. The workbench shows it on its bottom bar (keeping the windows
// painted while user input is dropped); a command-line caller may print it or ignore it.

#include <QString>

class TOperationProgress
{
public:
    virtual ~TOperationProgress() = default;

    // The bar's range; the position goes to min.
    virtual void SetRange(int min, int max) = 0;
    // A position, or with a negative position one step on from the current one.
    virtual void Step(int position = -1) = 0;
    // The tip shown above the bar; an empty text hides it.
    virtual void SetTip(const QString &tip) = 0;
};

// Progress nobody looks at.
class TNoProgress : public TOperationProgress
{
public:
    void SetRange(int, int) override {}
    void Step(int) override {}
    void SetTip(const QString &) override {}
};
