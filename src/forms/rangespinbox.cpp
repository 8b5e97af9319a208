#include "forms/rangespinbox.h"

#include "forms/workframewidgets.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

// As many digits as the maximum and one more may be typed, so that a slip shows as a
// number outside the range rather than as a key that does nothing.
int TypingLimit(double max)
{
    int limit = 9;
    for (double rest = std::max(std::ceil(max), 1.0); rest >= 10; rest /= 10)
        limit = limit * 10 + 9;
    return limit * 10 + 9;
}

} // namespace

template <class Spin>
TRangeSpinBoxOf<Spin>::TRangeSpinBoxOf(Value min, Value max, QWidget *parent)
    : Spin(parent), FAllowedMin(min), FAllowedMax(max), FFlag(new QLabel)
{
    this->setRange(std::min(Value(0), min), Value(TypingLimit(max)));
    this->setValue(min);
    QPalette palette = FFlag->palette();
    palette.setColor(QPalette::WindowText, WarningTextColour());
    FFlag->setPalette(palette);
    FFlag->hide();
    QObject::connect(this, &Spin::valueChanged, this, &TRangeSpinBoxOf::UpdateRangeFlag);
    UpdateRangeFlag();
}

template <class Spin>
TRangeSpinBoxOf<Spin>::~TRangeSpinBoxOf()
{
    // Never placed: the flag is the editor's own.
    if (FFlag && !FFlag->parent())
        delete FFlag;
}

template <class Spin>
QString TRangeSpinBoxOf<Spin>::RangeText() const
{
    // The limits written as the editor writes its own number (decimals, decimal sign).
    return FillPlaceholders(Text(u"Label_RangeFlag"), {this->textFromValue(FAllowedMin),
                                                       this->textFromValue(FAllowedMax) + this->suffix()});
}

template <class Spin>
void TRangeSpinBoxOf<Spin>::SetUnit(const QString &unit)
{
    this->setSuffix(unit);
    UpdateRangeFlag();
}

template <class Spin>
void TRangeSpinBoxOf<Spin>::UpdateRangeFlag()
{
    const bool outside = !InAllowedRange();
    FFlag->setObjectName(this->objectName() + QStringLiteral("_RangeFlag"));
    FFlag->setText(RangeText());
    // A flag not placed yet would show as a window of its own.
    if (FFlag->parentWidget())
        FFlag->setVisible(outside);
    this->setToolTip(outside ? RangeText() : QString());
    if (outside) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Text, WarningTextColour());
        this->setPalette(palette);
    } else {
        this->setPalette(QPalette()); // inherited again
    }
}

template <class Spin>
void TRangeSpinBoxOf<Spin>::stepBy(int steps)
{
    const Value stepped = std::clamp(Value(this->value() + steps * this->singleStep()), FAllowedMin, FAllowedMax);
    this->setValue(stepped);
    this->selectAll();
}

template <class Spin>
QAbstractSpinBox::StepEnabled TRangeSpinBoxOf<Spin>::stepEnabled() const
{
    QAbstractSpinBox::StepEnabled enabled = QAbstractSpinBox::StepNone;
    if (this->value() < FAllowedMax)
        enabled |= QAbstractSpinBox::StepUpEnabled;
    if (this->value() > FAllowedMin)
        enabled |= QAbstractSpinBox::StepDownEnabled;
    return enabled;
}

template class TRangeSpinBoxOf<QSpinBox>;
template class TRangeSpinBoxOf<QDoubleSpinBox>;

QWidget *WithRangeFlag(TRangeSpinBox *spin)
{
    auto *cell = new QWidget(spin->parentWidget());
    cell->setObjectName(spin->objectName() + QStringLiteral("_Cell"));
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(spin, 1);
    layout->addWidget(spin->RangeFlag());
    spin->UpdateRangeFlag();
    return cell;
}
