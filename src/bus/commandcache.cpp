#include "bus/commandcache.h"

#include "bus/commandrules.h"
#include "core/tickcount.h"
#include "protocol/encodings.h"

TCommandCache CommandCache;
std::mutex CacheLock;
std::condition_variable CacheChanged;

TWakeSignal &BusWakeSignal()
{
    static TWakeSignal signal;
    return signal;
}

namespace {
// Sets the final state of the command being sent; false when it is no longer that one.
bool FinishSent(quint64 commandId, TCommandChaceState state, const QByteArray &reply)
{
    {
        std::lock_guard guard(CacheLock);
        if (CommandCache.CommandId != commandId || CommandCache.CacheState != ccsSending)
            return false;
        CommandCache.CacheState = state;
        CommandCache.ResultStr = reply;
    }
    CacheChanged.notify_all();
    return true;
}
}

TPlacement PlaceCommand(const QByteArray &frame, qint32 commandTimeout, bool wantReturn)
{
    TPlacement placement;
    {
        std::lock_guard guard(CacheLock);
        TCommandCache &cache = CommandCache;
        cache.CacheState = ccsPlaced;
        cache.CommandStr = frame;
        cache.ResultStr.clear();
        cache.CommandTimeout = commandTimeout;
        cache.TryCount = 0;
        cache.WantReturn = wantReturn;
        cache.PlaceTick = GetTickCount();
        placement = {++cache.CommandId, cache.PlaceTick};
    }
    BusWakeSignal().Signal();
    return placement;
}

TSlotLook LookAtSlot()
{
    std::lock_guard guard(CacheLock);
    const TCommandCache &cache = CommandCache;
    const bool due = cache.CacheState == ccsPlaced && SendsLeft(cache.TryCount)
                     && ResendGapKept(cache.TryCount, TickDiff(cache.SendTick));
    return {cache.CommandId, due};
}

bool CommandPending()
{
    std::lock_guard guard(CacheLock);
    return CommandCache.CacheState == ccsPlaced || CommandCache.CacheState == ccsSending;
}

std::optional<TTakenCommand> TakeCommandForSend()
{
    std::lock_guard guard(CacheLock);
    TCommandCache &cache = CommandCache;
    if (cache.CacheState != ccsPlaced)
        return std::nullopt;
    cache.CacheState = ccsSending;
    ++cache.TryCount;
    return TTakenCommand{cache.CommandId, cache.CommandStr, cache.CommandTimeout, cache.TryCount, cache.WantReturn};
}

void ReturnUnacknowledged(quint64 commandId)
{
    std::lock_guard guard(CacheLock);
    if (CommandCache.CommandId != commandId || CommandCache.CacheState != ccsSending)
        return;
    CommandCache.CacheState = ccsPlaced;
    CommandCache.SendTick = GetTickCount();
}

void CompleteCommand(quint64 commandId, const QByteArray &reply)
{
    FinishSent(commandId, ccsReturn, reply);
}

void TimeOutCommand(quint64 commandId)
{
    FinishSent(commandId, ccsTimeOut, QByteArray());
}

bool IsCurrentCommand(quint64 commandId)
{
    std::lock_guard guard(CacheLock);
    return CommandCache.CommandId == commandId;
}

void ExpirePlacedCommand(quint64 lookedAtCommandId)
{
    {
        std::lock_guard guard(CacheLock);
        TCommandCache &cache = CommandCache;
        if (cache.CommandId != lookedAtCommandId || cache.CacheState != ccsPlaced
            || !PlacedCommandExpired(cache.CommandTimeout, cache.TryCount, TickDiff(cache.PlaceTick)))
            return;
        cache.CacheState = ccsTimeOut;
        cache.ResultStr.clear();
    }
    CacheChanged.notify_all();
}
