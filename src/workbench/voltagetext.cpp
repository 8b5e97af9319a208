#include "workbench/voltagetext.h"

#include "i18n/textcatalogue.h"

QString WorkVoltageText(long double volts)
{
    if (!(volts > 0))
        return Text(u"APP_Unknown");
    return QString::asprintf("%5.2f", static_cast<double>(volts)) + u' ' + Text(u"Label_UnitVolts");
}
