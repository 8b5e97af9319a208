#pragma once
// Spin editors that take any number typed and flag one outside their range, instead of
// silently putting the last good value back: the typed number stays, the editor turns red
// and its range flag (a label placed beside it) names the range. The arrows and the wheel
// stay inside the range. minimum() and maximum() are the typing limits; the range the
// value must lie in is AllowedMinimum() to AllowedMaximum(). TRangeSpinBox edits whole
// numbers, TRangeDoubleSpinBox decimal ones; both share TRangeSpinBoxOf.

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>

#include <utility>

template <class Spin>
class TRangeSpinBoxOf : public Spin
{
public:
    using Value = decltype(std::declval<const Spin &>().value());

    TRangeSpinBoxOf(Value min, Value max, QWidget *parent = nullptr);
    ~TRangeSpinBoxOf() override;

    Value AllowedMinimum() const { return FAllowedMin; }
    Value AllowedMaximum() const { return FAllowedMax; }
    bool InAllowedRange() const { return this->value() >= FAllowedMin && this->value() <= FAllowedMax; }
    // "Allowed: 6 to 600 s" in the current language.
    QString RangeText() const;
    // The label ("<editor>_RangeFlag") that shows RangeText while the value lies outside
    // the range; the design places it (WithRangeFlag, or a layout of its own). An editor
    // whose flag is never placed (a grid cell's) flags by its colour and tooltip alone.
    QLabel *RangeFlag() const { return FFlag; }
    // The unit after the number (" s"); the flag follows it. Call again on a language change.
    void SetUnit(const QString &unit);
    // Refreshes the flag's text and visibility (on a language change).
    void UpdateRangeFlag();

    void stepBy(int steps) override;

protected:
    QAbstractSpinBox::StepEnabled stepEnabled() const override;

private:
    Value FAllowedMin;
    Value FAllowedMax;
    QPointer<QLabel> FFlag;
};

extern template class TRangeSpinBoxOf<QSpinBox>;
extern template class TRangeSpinBoxOf<QDoubleSpinBox>;

class TRangeSpinBox : public TRangeSpinBoxOf<QSpinBox>
{
    Q_OBJECT
public:
    using TRangeSpinBoxOf::TRangeSpinBoxOf;
};

class TRangeDoubleSpinBox : public TRangeSpinBoxOf<QDoubleSpinBox>
{
    Q_OBJECT
public:
    using TRangeSpinBoxOf::TRangeSpinBoxOf;
};

// The spin editor with its range flag after it, as one widget for a design's grid cell.
QWidget *WithRangeFlag(TRangeSpinBox *spin);
