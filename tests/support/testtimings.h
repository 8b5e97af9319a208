#pragma once
// Timings a test hands to a bus (TBusDeviceLink, TBusChannel) in place of the station's.

#include "bus/bustiming.h"

// The station's timing, but the bus listens only briefly before each step of its own (the
// first link check, the model query), so it links within milliseconds instead of after two
// listening waits. What it sends, and how long it waits for each answer, stay the same.
inline TBusTiming QuickLinkTiming()
{
    TBusTiming timing;
    timing.ReceiveFirstByteWaitMs = 5;
    return timing;
}

// Quick to link, link checks 25 times as often and a lost port tried again ten times as
// often: for tests that wait until a link check is due, a port is back or the bus has
// settled, not for the pace of those.
inline TBusTiming FrequentLinkChecks()
{
    TBusTiming timing = QuickLinkTiming();
    timing.LinkCheckIntervalMs = 20;
    timing.OpenRetryMs = 20;
    return timing;
}
