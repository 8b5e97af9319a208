#pragma once
// A time-of-day column; its text is the 24-hour time with seconds ("09:05:07"), and a grid
// shows it in the long time format of the user's locale.

#include "griddata/field.h"

class TTimeField : public TField
{
public:
    explicit TTimeField(const QString &fieldName);

    QString TextOf(const QVariant &stored) const override;
    QString DisplayTextOf(const QVariant &stored) const override;

protected:
    // Takes a QTime, the time of a QDateTime, or time text.
    QVariant ToStored(const QVariant &value) const override;
};
