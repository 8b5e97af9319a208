#pragma once
// A spin editor that takes any number typed and flags one outside its range, instead of
// silently putting the last good value back: the typed number stays, the editor turns red
// and its range flag (a label placed beside it) names the range. The arrows and the wheel
// stay inside the range. minimum() and maximum() are the typing limits; the range the
// value must lie in is AllowedMinimum() to AllowedMaximum().

#include <QLabel>
#include <QPointer>
#include <QSpinBox>

class TRangeSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    TRangeSpinBox(int min, int max, QWidget *parent = nullptr);
    ~TRangeSpinBox() override;

    int AllowedMinimum() const { return FAllowedMin; }
    int AllowedMaximum() const { return FAllowedMax; }
    bool InAllowedRange() const { return value() >= FAllowedMin && value() <= FAllowedMax; }
    // "Allowed: 6 to 600 s" in the current language.
    QString RangeText() const;
    // The label ("<editor>_RangeFlag") that shows RangeText while the value lies outside
    // the range; the design places it (WithRangeFlag, or a layout of its own).
    QLabel *RangeFlag() const { return FFlag; }
    // The unit after the number (" s"); the flag follows it. Call again on a language change.
    void SetUnit(const QString &unit);
    // Refreshes the flag's text and visibility (on a language change).
    void UpdateRangeFlag();

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int FAllowedMin;
    int FAllowedMax;
    QPointer<QLabel> FFlag;
};

// The spin editor with its range flag after it, as one widget for a design's grid cell.
QWidget *WithRangeFlag(TRangeSpinBox *spin);
