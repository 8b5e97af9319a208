#pragma once
// What a window shows while one of its device operations runs on the worker: it disables
// what could start another or change what the operation works on (never swallowing
// input), and on every way out brings it back, before any message of the operation shows.

#include <QApplication>
#include <QPointer>
#include <QWidget>

class TOperationView
{
public:
    virtual ~TOperationView() = default;
    virtual void OperationStarted() = 0;
    virtual void OperationEnded() = 0;
};

// A dialog's view: the dialog disabled while the operation runs, its focus given back.
class TDisabledWhileRunning : public TOperationView
{
public:
    explicit TDisabledWhileRunning(QWidget *widget) : FWidget(widget) {}

    void OperationStarted() override
    {
        FFocus = QApplication::focusWidget();
        FWidget->setEnabled(false);
    }
    void OperationEnded() override
    {
        if (!FWidget)
            return;
        FWidget->setEnabled(true);
        if (FFocus)
            FFocus->setFocus();
    }

private:
    QPointer<QWidget> FWidget;
    QPointer<QWidget> FFocus;
};

// A view nobody looks at (benchmarks, windowless callers).
class TNoOperationView : public TOperationView
{
public:
    void OperationStarted() override {}
    void OperationEnded() override {}
};
