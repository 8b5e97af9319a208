#pragma once
// One exchange with the door station over the device link, for the device operations.

#include "bus/devicelink.h"
#include "protocol/basedevicecmd.h"

#include <memory>
#include <optional>

// Packs request (asking for return data), executes it and returns the reply when the
// execution succeeded and the reply is a TReply; otherwise none (any other reply is freed).
template <class TReply>
std::unique_ptr<TReply> ExchangeFor(TDeviceLink &link, TBaseDeviceCmd &request);

// The untyped core of ExchangeFor: the reply object, or none when the execution failed.
std::unique_ptr<TBaseDeviceCmd> Exchange(TDeviceLink &link, TBaseDeviceCmd &request);

template <class TReply>
std::unique_ptr<TReply> ExchangeFor(TDeviceLink &link, TBaseDeviceCmd &request)
{
    return DowncastReply<TReply>(Exchange(link, request));
}

// Packs and executes a write-type command (no return data wanted by default; the caller
// sets WantReturnData for commands answered by a success code). True when the execution
// succeeded and, where a reply came, it is a success reply whose code is "1". returnedCode
// gets the code byte of any success reply that came back.
bool ExecuteWrite(TDeviceLink &link, TBaseDeviceCmd &request, std::optional<quint8> *returnedCode = nullptr);
