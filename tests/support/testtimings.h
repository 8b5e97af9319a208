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

// Whether this tree runs under ThreadSanitizer, which slows every thread several times.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool UnderThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool UnderThreadSanitizer = true;
#else
inline constexpr bool UnderThreadSanitizer = false;
#endif
#else
inline constexpr bool UnderThreadSanitizer = false;
#endif

// The station's timing; under ThreadSanitizer the waits for an acknowledgement are five times
// as long, as a busy machine may then hold the simulated station up for a few hundred ms.
// For tests that count the sends, not for those that measure the waits.
inline TBusTiming AckTolerantTiming()
{
    TBusTiming timing;
    if (UnderThreadSanitizer) {
        timing.CommandAckWaitMs *= 5;
        timing.DeviceTypeAckWaitMs *= 5;
    }
    return timing;
}
