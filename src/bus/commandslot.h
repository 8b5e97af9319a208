#pragma once
// The command slot, the one state both threads write. The user-interface thread places a
// command and collects its result (Execute); the bus thread takes it for a send and
// completes it with its reply or its time-out. Every field is guarded by one lock; the
// slot wakes Execute when the bus thread finished a command, and wakes the bus thread
// (its wake signal) when a command was placed.

#include "bus/busclock.h"
#include "bus/bustiming.h"
#include "bus/executecmd.h"
#include "bus/wakesignal.h"

#include <QByteArray>
#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <optional>

// ccsSending: the bus thread took the command for a send and is sending it, awaiting its
// acknowledgement or its reply (the bus states Sending, WaitingAck, WaitingReply). The
// slot keeps it apart from ccsPlaced under its own lock, so that a taken command is never
// taken twice and a report about a command given up meanwhile changes nothing.
enum TCommandCacheState { ccsNone, ccsPlaced, ccsSending, ccsReturn, ccsTimeOut };

struct TCommandCache
{
    QByteArray CommandStr;  // the complete frame to send
    qint32 CommandTimeout = 0; // ms, the command's TimeOutLen
    TCommandCacheState CacheState = ccsNone;
    QByteArray ResultStr;   // the unescaped reply frame
    qint32 TryCount = 0;    // sends so far
    bool WantReturn = false;
    quint32 SendTick = 0;   // last send that was not acknowledged
    quint32 PlaceTick = 0;
    // Counts placements: the bus thread reports only to the command it took, so a late
    // answer to an abandoned command never completes the next one.
    quint64 CommandId = 0;
};

// What the placement of a command left in the slot.
struct TPlacement
{
    quint64 CommandId = 0;
    quint32 PlaceTick = 0;
};

// What the bus thread saw at its send decision: the command in the slot, and whether it
// may be sent now (placed, a send left, the resend gap kept).
struct TSlotLook
{
    quint64 CommandId = 0;
    bool DueForSend = false;
};

// The placed command, taken for one send.
struct TTakenCommand
{
    quint64 CommandId = 0;
    QByteArray Frame;
    qint32 CommandTimeout = 0;
    qint32 TryCount = 0; // including this send
    bool WantReturn = false;
};

class TCommandSlot
{
public:
    // The timing, the clock and the wake signal belong to the bus (TBusChannel) and outlive
    // the slot.
    TCommandSlot(const TBusTiming &timing, const TBusClock &clock, TWakeSignal &busWake);
    TCommandSlot(const TCommandSlot &) = delete;
    TCommandSlot &operator=(const TCommandSlot &) = delete;

    // The user-interface thread's side.

    // Executes one command whose DoPacking has run; the command stays the caller's.
    // Returns at the latest TimeOutLen + ExecuteGraceMs ms after it began.
    void Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result);
    // Places a command (overwriting whatever was there) and wakes the bus thread.
    TPlacement Place(const QByteArray &frame, qint32 commandTimeout, bool wantReturn);

    // The bus thread's side. Each call holds the lock briefly. A report about a command
    // that is no longer the one being sent (a newer one was placed, or Execute gave up on
    // it) changes nothing.

    TSlotLook Look() const;
    // A command is placed or being sent: the bus has work and waits only briefly.
    bool CommandPending() const;
    // The placed command, taken for one send: ccsSending, one more try counted. None when
    // no command is placed (it may have expired or been collected meanwhile).
    std::optional<TTakenCommand> TakeForSend();
    // The send was not acknowledged: placed again, the resend gap counted from now.
    void ReturnUnacknowledged(quint64 commandId);
    // Done: ccsReturn with the reply frame (empty when the acknowledgement was all it wanted).
    void Complete(quint64 commandId, const QByteArray &reply);
    // Given up after its send: ccsTimeOut.
    void TimeOut(quint64 commandId);
    // The command is still the one in the slot (no newer one was placed).
    bool IsCurrent(quint64 commandId) const;
    // Times out the placed command when it expired (PlacedCommandExpired) and is the one
    // the bus thread looked at in this pass, so a command is never given up before the
    // thread has had a chance to take it.
    void ExpirePlaced(quint64 lookedAtCommandId);

    // A copy of the slot, for a diagnostic view and the tests.
    TCommandCache Snapshot() const;

private:
    // Sets the final state of the command being sent; false when it is no longer that one.
    bool FinishSent(quint64 commandId, TCommandCacheState state, const QByteArray &reply);

    const TBusTiming &FTiming;
    const TBusClock &FClock;
    TWakeSignal &FBusWake;
    mutable std::mutex FLock;
    // Notified (without the lock held) when CacheState became ccsReturn or ccsTimeOut.
    std::condition_variable FChanged;
    TCommandCache FCache;
};
