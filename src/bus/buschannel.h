#pragma once
// Everything of one bus that its two sides share: the command slot, the pending log lines
// and trace records, the signal that wakes the bus thread, and the timing and clock the
// bus runs on. The device link owns it and hands it to each bus thread it starts
// (TRS485CommThread), so two buses never share anything and a new thread (after a change
// of the port settings) goes on with the same pending lines.

#include "bus/busclock.h"
#include "bus/buslog.h"
#include "bus/bustiming.h"
#include "bus/commandslot.h"
#include "bus/tracerecords.h"
#include "bus/wakesignal.h"

#include <memory>

class TBusChannel
{
public:
    // Without a clock the bus reads the program's tick counter.
    explicit TBusChannel(const TBusTiming &timing = TBusTiming(), std::shared_ptr<const TBusClock> clock = nullptr);
    TBusChannel(const TBusChannel &) = delete;
    TBusChannel &operator=(const TBusChannel &) = delete;

    const TBusTiming &Timing() const { return FTiming; }
    const TBusClock &Clock() const { return *FClock; }

    TCommandSlot &Slot() { return FSlot; }
    const TCommandSlot &Slot() const { return FSlot; }
    TBusLog &Log() { return FLog; }
    TTraceRecordQueue &TraceRecords() { return FTraceRecords; }
    const TTraceRecordQueue &TraceRecords() const { return FTraceRecords; }
    // Cuts the bus thread's idle waits short: a command was placed or the thread should stop.
    TWakeSignal &Wake() { return FWake; }

private:
    const TBusTiming FTiming;
    const std::shared_ptr<const TBusClock> FClock;
    TWakeSignal FWake;
    TCommandSlot FSlot;
    TBusLog FLog;
    TTraceRecordQueue FTraceRecords;
};
