#pragma once
// One request-reply exchange with the door station, for the workbench's operations: the
// request asks for return data, and the hourglass shows while the bus carries it.

#include "protocol/basedevicecmd.h"

#include <memory>

// Packs request, executes it and returns the reply when the execution succeeded and the
// reply is a TReply; otherwise none (and any other reply is freed).
template <class TReply>
std::unique_ptr<TReply> ExchangeFor(TBaseDeviceCmd &request);

// The untyped core of ExchangeFor: the reply object, or none when the execution failed.
std::unique_ptr<TBaseDeviceCmd> Exchange(TBaseDeviceCmd &request);

template <class TReply>
std::unique_ptr<TReply> ExchangeFor(TBaseDeviceCmd &request)
{
    std::unique_ptr<TBaseDeviceCmd> reply = Exchange(request);
    if (auto *typed = dynamic_cast<TReply *>(reply.get())) {
        reply.release();
        return std::unique_ptr<TReply>(typed);
    }
    return nullptr;
}
