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

// How many times more a read is asked when no usable reply came while the station stayed
// linked (a reply spoilt on the line). Reading changes nothing on the station, so asking
// again is safe; a command that changes it is never repeated beyond the bus's own resends.
inline constexpr int ReadRetries = 2;

// Notes in the program's log that request is asked again (retry: 1 or 2).
void NoteReadAskedAgain(const TBaseDeviceCmd &request, int retry);

// ExchangeFor for a command that only reads: asked again, at most ReadRetries times more,
// while no usable reply came and the station is still linked. Each ask is an exchange of
// its own on the bus, and so in the bus log.
template <class TReply>
std::unique_ptr<TReply> ReadFor(TDeviceLink &link, TBaseDeviceCmd &request)
{
    for (int retry = 0;; ++retry) {
        if (std::unique_ptr<TReply> reply = ExchangeFor<TReply>(link, request))
            return reply;
        if (retry == ReadRetries || !link.DeviceLinked())
            return nullptr;
        NoteReadAskedAgain(request, retry + 1);
    }
}

// Packs and executes a write-type command (no return data wanted by default; the caller
// sets WantReturnData for commands answered by a success code). True when the execution
// succeeded and, where a reply came, it is a success reply whose code is "1". returnedCode
// gets the code byte of any success reply that came back.
bool ExecuteWrite(TDeviceLink &link, TBaseDeviceCmd &request, std::optional<quint8> *returnedCode = nullptr);
