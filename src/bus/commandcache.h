#pragma once
// The command slot, the one state both threads write. The user-interface thread places a
// command and collects its result (ExecuteCmd); the bus thread takes it for a send and
// completes it with its reply or its time-out, through the functions below. Every field
// is guarded by CacheLock; CacheChanged wakes ExecuteCmd when the bus thread finished a
// command, BusWakeSignal wakes the bus thread when a command was placed.

#include "bus/wakesignal.h"

#include <QByteArray>
#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <optional>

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

// The user-interface thread's side: places a command (overwriting whatever was there)
// and wakes the bus thread. ExecuteCmd then collects the result under CacheLock.
struct TPlacement
{
    quint64 CommandId = 0;
    quint32 PlaceTick = 0;
};
TPlacement PlaceCommand(const QByteArray &frame, qint32 commandTimeout, bool wantReturn);

// The bus thread's side of the slot. Each call holds CacheLock briefly. A report about a
// command that is no longer the one being sent (a newer one was placed, or ExecuteCmd
// gave up on it) changes nothing.

// What the bus thread saw at its send decision: the command in the slot, and whether it
// may be sent now (placed, a send left, the resend gap kept).
struct TSlotLook
{
    quint64 CommandId = 0;
    bool DueForSend = false;
};
TSlotLook LookAtSlot();

// A command is placed or being sent: the bus has work and waits only briefly.
bool CommandPending();

// The placed command, taken for one send: ccsSending, one more try counted. None when no
// command is placed (it may have expired or been collected meanwhile).
struct TTakenCommand
{
    quint64 CommandId = 0;
    QByteArray Frame;
    qint32 CommandTimeout = 0;
    qint32 TryCount = 0; // including this send
    bool WantReturn = false;
};
std::optional<TTakenCommand> TakeCommandForSend();

// The send was not acknowledged: placed again, the resend gap counted from now.
void ReturnUnacknowledged(quint64 commandId);
// Done: ccsReturn with the reply frame (empty when the acknowledgement was all it wanted).
void CompleteCommand(quint64 commandId, const QByteArray &reply);
// Given up after its send: ccsTimeOut.
void TimeOutCommand(quint64 commandId);
// The command is still the one in the slot (no newer one was placed).
bool IsCurrentCommand(quint64 commandId);
// Times out the placed command when it expired (PlacedCommandExpired) and is the one the
// bus thread looked at in this pass, so a command is never given up before the thread
// has had a chance to take it.
void ExpirePlacedCommand(quint64 lookedAtCommandId);
