#pragma once
// Where the bus reads the time: a 32-bit millisecond tick that wraps around, so elapsed
// times are always taken with Since. The bus is given its clock (TBusChannel); the steady
// one reads the program's tick counter, a test may hand in one that runs faster, so that
// time-outs pass sooner. Waits on the port and pauses stay real time: a faster clock ends
// a wait sooner by its own reading, it never cuts a read short that is under way.

#include "core/tickcount.h"

#include <QtGlobal>

class TBusClock
{
public:
    virtual ~TBusClock() = default;

    // Safe from any thread.
    virtual quint32 Now() const = 0;
    // Ms since tick, across the wrap-around.
    quint32 Since(quint32 tick) const { return Now() - tick; }
};

class TSteadyBusClock : public TBusClock
{
public:
    quint32 Now() const override { return GetTickCount(); }
};
