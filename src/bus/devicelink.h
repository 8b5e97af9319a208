#pragma once
// The one way everything above the bus talks to the door station: execute a packed
// command, ask whether a station of the right model is linked, and switch the bus's
// tracing and device detection. The bus thread implements it over the serial port
// (TBusDeviceLink); tests implement it over the simulator in-process.

#include "bus/executecmd.h"
#include "bus/tracerecords.h"

#include <QString>

class TDeviceLink
{
public:
    // The model text a linked door station must begin with to be worked on.
    static constexpr QStringView LinkedModelPrefix = u"VQL27X";

    virtual ~TDeviceLink() = default;

    // Executes one command whose DoPacking has run; the command stays the caller's and
    // the reply in result becomes the caller's. Returns within the command's time-out
    // and a bounded grace.
    virtual void Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result) = 0;

    // A station answers the link poll, whatever its model.
    virtual bool BusLinked() const = 0;
    // The linked station's model text and parameter version, from its model reply
    // (empty and '\0' until that reply came).
    virtual QString DeviceType() const = 0;
    virtual char DeviceParamVer() const = 0;

    // Trace records are collected while tracing; link checks pause meanwhile.
    virtual bool Tracing() const = 0;
    virtual void SetTracing(bool on) = 0;
    // Link checks and model queries on or off (off during the bus scans).
    virtual bool DetectDev() const = 0;
    virtual void SetDetectDev(bool on) = 0;
    // The trace records collected since the last take, in order of arrival.
    virtual TTraceRecordList TakeTraceRecords() = 0;
    virtual void ClearTraceRecords() = 0;

    // A station answers and its model text begins with "VQL27X".
    bool DeviceLinked() const;
    // The linked station's parameter-version character; '0' when none is linked or its
    // model reply has not come yet.
    char ParamVer() const;
};
