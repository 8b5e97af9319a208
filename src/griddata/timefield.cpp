/*
 * Stores time-of-day values as QTime, taking a QTime, the time part of a QDateTime, or parsed
 * text. TextOf uses TimeText, while the grid shows the locale's long format.
 */
#include "griddata/timefield.h"

#include "griddata/valueconvert.h"

#include <QDateTime>
#include <QLocale>

TTimeField::TTimeField(const QString &fieldName) : TField(fieldName, TFieldType::ftTime) {}

QString TTimeField::TextOf(const QVariant &stored) const
{
    return stored.isValid() ? TimeText(stored.toTime()) : QString();
}

QString TTimeField::DisplayTextOf(const QVariant &stored) const
{
    return stored.isValid() ? QLocale().toString(stored.toTime(), QLocale::LongFormat) : QString();
}

QVariant TTimeField::ToStored(const QVariant &value) const
{
    QTime time;
    if (value.typeId() == QMetaType::QTime) {
        time = value.toTime();
    } else if (value.typeId() == QMetaType::QDateTime) {
        time = value.toDateTime().time();
    } else if (value.typeId() == QMetaType::QString) {
        // Blank text assigns null instead of raising.
        if (IsBlank(value.toString()))
            return {};
        // Failed parsing leaves time invalid; that, and any other variant type, raises below.
        ParseTimeText(value.toString(), time);
    }
    if (!time.isValid())
        RaiseInvalidValue(value.toString(), QStringLiteral("time"));
    return time;
}
