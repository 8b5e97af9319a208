#pragma once
// What a device operation tells about its progress while it runs (the range of the bar,
// each step, a tip text), and whether the user asked it to stop. The workbench shows it on
// its bottom bar, from the worker the operation runs on; a command-line caller may print
// it or ignore it.

#include "workbench/operations/operationfailure.h"

#include <QString>
#include <QStringList>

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
    // The user asked the operation to stop. A long operation looks between its exchanges,
    // never in the middle of one, and then ends with EOperationCancelled. Safe to ask
    // from any thread.
    virtual bool CancelRequested() const { return false; }
};

// Ends the operation with EOperationCancelled (key, values) when the user asked it to stop.
inline void StopWhenCancelled(const TOperationProgress &progress, const QString &key, const QStringList &values = {})
{
    if (progress.CancelRequested())
        throw EOperationCancelled(key, values);
}

// Progress nobody looks at.
class TNoProgress : public TOperationProgress
{
public:
    void SetRange(int, int) override {}
    void Step(int) override {}
    void SetTip(const QString &) override {}
};
