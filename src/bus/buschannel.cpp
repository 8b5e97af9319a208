/*
 * Builds a bus channel, filling in the steady tick clock when none is given.
 */
#include "bus/buschannel.h"

TBusChannel::TBusChannel(const TBusTiming &timing, std::shared_ptr<const TBusClock> clock)
    : FTiming(timing),
      FClock(clock ? std::move(clock) : std::make_shared<TSteadyBusClock>()),
      FSlot(FTiming, *FClock, FWake)
{
}
