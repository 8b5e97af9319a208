#pragma once
// The command slot shared by the user-interface thread (ExecuteCmd places one command and
// waits) and the bus thread (sends it and reports the reply or the time-out). Every field
// is guarded by CacheLock; CacheChanged wakes ExecuteCmd when the bus thread finished a
// command, BusWakeSignal wakes the bus thread when a command was placed.

#include "bus/wakesignal.h"

#include <QByteArray>
#include <QtGlobal>

#include <condition_variable>
#include <mutex>

enum TCommandChaceState { ccsNone, ccsPlaced, ccsSending, ccsReturn, ccsTimeOut };

struct TCommandCache
{
    QByteArray CommandStr;  // the complete frame to send
    qint32 CommandTimeout = 0; // ms, the command's TimeOutLen
    TCommandChaceState CacheState = ccsNone;
    QByteArray ResultStr;   // the unescaped reply frame
    qint32 TryCount = 0;    // sends so far
    bool WantReturn = false;
    quint32 SendTick = 0;   // last send that was not acknowledged
    quint32 PlaceTick = 0;
    // Counts placements: the bus thread reports only to the command it took, so a late
    // answer to an abandoned command never completes the next one.
    quint64 CommandId = 0;
};

extern TCommandCache CommandCache;
extern std::mutex CacheLock;
// Notified (without CacheLock held) when CacheState became ccsReturn or ccsTimeOut.
extern std::condition_variable CacheChanged;

// Cuts the bus thread's idle waits short: a command was placed or the thread should stop.
TWakeSignal &BusWakeSignal();
