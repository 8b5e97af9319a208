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
    // Asked between two exchanges when the user asked to stop where stopping would leave the
    // station short (after a clearing command); question says what would be left. True
    // stops; false takes the request back and the operation goes on. Where nobody can be
    // asked (the command line, where Ctrl-C means stop) it stops.
    virtual bool ConfirmStop(const QString &question)
    {
        Q_UNUSED(question);
        return true;
    }
};

// Ends the operation with EOperationCancelled (key, values) when the user asked it to stop.
inline void StopWhenCancelled(const TOperationProgress &progress, const QString &key, const QStringList &values = {})
{
    if (progress.CancelRequested())
        throw EOperationCancelled(key, values);
}

// The same after a clearing command, once the user confirmed the question of questionKey
// ("%1 of %2" left); the cancel tells what the station now holds.
void StopWhenCancelled(TOperationProgress &progress, const EOperationFailure &afterClear, QStringView questionKey);

// Progress nobody looks at.
class TNoProgress : public TOperationProgress
{
public:
    void SetRange(int, int) override {}
    void Step(int) override {}
    void SetTip(const QString &) override {}
};
