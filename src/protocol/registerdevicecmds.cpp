#include "protocol/devicecmdmanager.h"

void RegisterDeviceCmds(TDeviceCmdManager &)
{
}
