#include "device/monitorname.h"

TMonitorName MonitorNameOf(const TNameList &names, int address)
{
    for (const TNameListItem &entry : names)
        if (entry.RoomAddr == address)
            // The station pads the code it sends ("01" and six blanks).
            return {entry.UserCode.trimmed(), entry.OwnerName.trimmed()};
    return {};
}
