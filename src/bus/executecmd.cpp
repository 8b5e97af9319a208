#include "bus/executecmd.h"

#include "bus/commandcache.h"
#include "bus/framecodec.h"
#include "protocol/encodings.h"
#include "core/tickcount.h"

#include <chrono>
#include <utility>

void ExecuteCmd(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result)
{
    result = TCmdExecuteResult();
    const QByteArray frame = BuildCmdFrame(cmd);
    // A negative time-out would make the slot wait for ever.
    const qint32 timeout = qMax(0, cmd.TimeOutLen);
    const quint32 ownLimit = quint32(timeout) + ExecuteGraceMs;

    const quint32 placeTick = PlaceCommand(frame, timeout, cmd.WantReturnData).PlaceTick;
    std::unique_lock lock(CacheLock);
    for (;;) {
        const TCommandChaceState state = CommandCache.CacheState;
        if (state == ccsReturn || state == ccsTimeOut) {
            const QByteArray resultStr = std::exchange(CommandCache.ResultStr, {});
            CommandCache.CacheState = ccsNone;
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
        const quint32 waited = TickDiff(placeTick);
        if (waited > ownLimit) {
            CommandCache.CacheState = ccsNone;
            result.ExecuteTimeOut = true;
            return;
        }
        const quint32 wait = qMin<quint32>(ownLimit - waited + 1, ExecutePollIntervalMs);
        CacheChanged.wait_for(lock, std::chrono::milliseconds(wait));
    }
}
