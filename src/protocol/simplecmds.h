#pragma once
// Bases for the commands whose payload carries no properties.

#include "protocol/basedevicecmd.h"

// A command whose payload is the parameter-version byte alone.
template <class Self>
class TParamVerCmdOf : public TDeviceCmdOf<Self>
{
public:
    void DoPacking() override { this->CmdData = QByteArray(1, this->ParamVer); }

protected:
    TParamVerCmdOf() = default;
};

// A command with an empty payload.
template <class Self>
class TEmptyCmdOf : public TDeviceCmdOf<Self>
{
public:
    void DoPacking() override { this->CmdData.clear(); }

protected:
    TEmptyCmdOf() = default;
};
