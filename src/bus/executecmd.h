#pragma once
// What executing one command on the door station gives back (TDeviceLink::Execute).

#include "protocol/basedevicecmd.h"

#include <memory>

struct TCmdExecuteResult
{
    // The reply object when the command wants return data and the reply could be built;
    // owned by the caller.
    std::unique_ptr<TBaseDeviceCmd> ReturnCmd;
    bool ExecuteSucc = false;
    bool ExecuteTimeOut = false;
};
