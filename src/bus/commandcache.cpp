#include "bus/commandcache.h"

TCommandCache CommandCache;
std::mutex CacheLock;
std::condition_variable CacheChanged;

TWakeSignal &BusWakeSignal()
{
    static TWakeSignal signal;
    return signal;
}
