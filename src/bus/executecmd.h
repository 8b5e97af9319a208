#pragma once
// The one way the user-interface side talks to the door station: place a packed command in
// the command slot and block until the bus thread reports its reply or its time-out.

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

// Beyond the command's own TimeOutLen, ExecuteCmd waits this long for the bus thread before
// it gives up on its own (also when no bus thread runs).
constexpr int ExecuteGraceMs = 2000;
// Longest sleep between looks at the slot; the bus thread's notice usually comes first.
constexpr int ExecutePollIntervalMs = 20;

// Executes one command whose DoPacking has run; the command stays the caller's. Returns
// at the latest TimeOutLen + ExecuteGraceMs ms after it began.
void ExecuteCmd(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result);
