#include "bus/commandslot.h"

#include "bus/commandrules.h"
#include "bus/framecodec.h"

#include <chrono>
#include <utility>

TCommandSlot::TCommandSlot(const TBusTiming &timing, const TBusClock &clock, TWakeSignal &busWake)
    : FTiming(timing), FClock(clock), FBusWake(busWake)
{
}

void TCommandSlot::Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result)
{
    result = TCmdExecuteResult();
    const QByteArray frame = BuildCmdFrame(cmd);
    // A negative time-out would make the slot wait for ever.
    const qint32 timeout = qMax(0, cmd.TimeOutLen);
    const quint32 ownLimit = quint32(timeout) + FTiming.ExecuteGraceMs;

    const quint32 placeTick = Place(frame, timeout, cmd.WantReturnData).PlaceTick;
    std::unique_lock lock(FLock);
    for (;;) {
        const TCommandCacheState state = FCache.CacheState;
        if (state == ccsReturn || state == ccsTimeOut) {
            const QByteArray resultStr = std::exchange(FCache.ResultStr, {});
            FCache.CacheState = ccsNone;
            lock.unlock();
            if (state == ccsReturn) {
                if (cmd.WantReturnData)
                    result.ReturnCmd = CreateReturnCmd(resultStr);
                result.ExecuteSucc = true;
            } else {
                result.ExecuteTimeOut = true;
            }
            return;
        }
        const quint32 waited = FClock.Since(placeTick);
        if (waited > ownLimit) {
            FCache.CacheState = ccsNone;
            result.ExecuteTimeOut = true;
            return;
        }
        const quint32 wait = qMin<quint32>(ownLimit - waited + 1, quint32(FTiming.ExecutePollIntervalMs));
        FChanged.wait_for(lock, std::chrono::milliseconds(wait));
    }
}

TPlacement TCommandSlot::Place(const QByteArray &frame, qint32 commandTimeout, bool wantReturn)
{
    TPlacement placement;
    {
        std::lock_guard guard(FLock);
        FCache.CacheState = ccsPlaced;
        FCache.CommandStr = frame;
        FCache.ResultStr.clear();
        FCache.CommandTimeout = commandTimeout;
        FCache.TryCount = 0;
        FCache.WantReturn = wantReturn;
        FCache.PlaceTick = FClock.Now();
        placement = {++FCache.CommandId, FCache.PlaceTick};
    }
    FBusWake.Signal();
    return placement;
}

bool TCommandSlot::FinishSent(quint64 commandId, TCommandCacheState state, const QByteArray &reply)
{
    {
        std::lock_guard guard(FLock);
        if (FCache.CommandId != commandId || FCache.CacheState != ccsSending)
            return false;
        FCache.CacheState = state;
        FCache.ResultStr = reply;
    }
    FChanged.notify_all();
    return true;
}

TSlotLook TCommandSlot::Look() const
{
    std::lock_guard guard(FLock);
    const bool due = FCache.CacheState == ccsPlaced && SendsLeft(FTiming, FCache.TryCount)
                     && ResendGapKept(FTiming, FCache.TryCount, FClock.Since(FCache.SendTick));
    return {FCache.CommandId, due};
}

bool TCommandSlot::CommandPending() const
{
    std::lock_guard guard(FLock);
    return FCache.CacheState == ccsPlaced || FCache.CacheState == ccsSending;
}

std::optional<TTakenCommand> TCommandSlot::TakeForSend()
{
    std::lock_guard guard(FLock);
    if (FCache.CacheState != ccsPlaced)
        return std::nullopt;
    FCache.CacheState = ccsSending;
    ++FCache.TryCount;
    return TTakenCommand{FCache.CommandId, FCache.CommandStr, FCache.CommandTimeout, FCache.TryCount, FCache.WantReturn};
}

void TCommandSlot::ReturnUnacknowledged(quint64 commandId)
{
    std::lock_guard guard(FLock);
    if (FCache.CommandId != commandId || FCache.CacheState != ccsSending)
        return;
    FCache.CacheState = ccsPlaced;
    FCache.SendTick = FClock.Now();
}

void TCommandSlot::Complete(quint64 commandId, const QByteArray &reply)
{
    FinishSent(commandId, ccsReturn, reply);
}

void TCommandSlot::TimeOut(quint64 commandId)
{
    FinishSent(commandId, ccsTimeOut, QByteArray());
}

bool TCommandSlot::IsCurrent(quint64 commandId) const
{
    std::lock_guard guard(FLock);
    return FCache.CommandId == commandId;
}

void TCommandSlot::ExpirePlaced(quint64 lookedAtCommandId)
{
    {
        std::lock_guard guard(FLock);
        if (FCache.CommandId != lookedAtCommandId || FCache.CacheState != ccsPlaced
            || !PlacedCommandExpired(FTiming, FCache.CommandTimeout, FCache.TryCount, FClock.Since(FCache.PlaceTick)))
            return;
        FCache.CacheState = ccsTimeOut;
        FCache.ResultStr.clear();
    }
    FChanged.notify_all();
}

TCommandCache TCommandSlot::Snapshot() const
{
    std::lock_guard guard(FLock);
    return FCache;
}
