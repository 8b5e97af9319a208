#include "bus/devicelink.h"

bool TDeviceLink::DeviceLinked() const
{
    return BusLinked() && DeviceType().startsWith(LinkedModelPrefix, Qt::CaseSensitive);
}

char TDeviceLink::ParamVer() const
{
    if (!BusLinked())
        return '0';
    const char paramVer = DeviceParamVer();
    return paramVer != '\0' ? paramVer : '0';
}
