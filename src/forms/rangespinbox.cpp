#include "forms/rangespinbox.h"

#include "forms/workframewidgets.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

// As many digits as the maximum and one more may be typed, so that a slip shows as a
// number outside the range rather than as a key that does nothing.
int TypingLimit(int max)
{
    int limit = 9;
    for (int rest = std::max(max, 1); rest >= 10; rest /= 10)
        limit = limit * 10 + 9;
    return limit * 10 + 9;
}

} // namespace

TRangeSpinBox::TRangeSpinBox(int min, int max, QWidget *parent)
    : QSpinBox(parent), FAllowedMin(min), FAllowedMax(max), FFlag(new QLabel)
{
    setRange(std::min(0, min), TypingLimit(max));
    setValue(min);
    QPalette palette = FFlag->palette();
    palette.setColor(QPalette::WindowText, WarningTextColour());
    FFlag->setPalette(palette);
    FFlag->hide();
    connect(this, &QSpinBox::valueChanged, this, &TRangeSpinBox::UpdateRangeFlag);
    UpdateRangeFlag();
}

TRangeSpinBox::~TRangeSpinBox()
{
    // Never placed: the flag is the editor's own.
    if (FFlag && !FFlag->parent())
        delete FFlag;
}

QString TRangeSpinBox::RangeText() const
{
    return FillPlaceholders(Text(u"Label_RangeFlag"),
                            {QString::number(FAllowedMin), QString::number(FAllowedMax) + suffix()});
}

void TRangeSpinBox::SetUnit(const QString &unit)
{
    setSuffix(unit);
    UpdateRangeFlag();
}

void TRangeSpinBox::UpdateRangeFlag()
{
    const bool outside = !InAllowedRange();
    FFlag->setObjectName(objectName() + QStringLiteral("_RangeFlag"));
    FFlag->setText(RangeText());
    // A flag not placed yet would show as a window of its own.
    if (FFlag->parentWidget())
        FFlag->setVisible(outside);
    setToolTip(outside ? RangeText() : QString());
    if (outside) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Text, WarningTextColour());
        setPalette(palette);
    } else {
        setPalette(QPalette()); // inherited again
    }
}

void TRangeSpinBox::stepBy(int steps)
{
    const int stepped = std::clamp(value() + steps * singleStep(), FAllowedMin, FAllowedMax);
    setValue(stepped);
    selectAll();
}

QAbstractSpinBox::StepEnabled TRangeSpinBox::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < FAllowedMax)
        enabled |= StepUpEnabled;
    if (value() > FAllowedMin)
        enabled |= StepDownEnabled;
    return enabled;
}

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
