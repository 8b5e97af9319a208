#pragma once
// Recording the bus traffic the door station observes: start (90) puts the station and the
// link into trace mode, the records are then taken in batches, and stop (92) ends it. A
// stop the station does not acknowledge leaves the trace stopped on the PC's side but
// still to be stopped on the station's, so the user can try again.

#include "bus/devicelink.h"

enum class TTraceState {
    Idle,       // at start and after a successful stop
    Tracing,    // after a start
    StopFailed  // after an unacknowledged stop: stop again
};

// The stop command gets this long for its acknowledgement.
constexpr int StopTraceTimeOutMs = 500;

class TBusTrace
{
public:
    explicit TBusTrace(TDeviceLink &link) : FLink(link) {}

    TTraceState State() const { return FState; }
    // Stop can (and should) be tried: tracing or a stop failed.
    bool CanStop() const { return FState != TTraceState::Idle; }

    // Sends the start command (its outcome is not checked: the station may be tracing
    // already), drops records left from before and collects from now on.
    void Start();
    // Stops collecting, then sends the stop command; true when it was acknowledged (the
    // records still pending are dropped), false in the stop-failed state.
    bool Stop();
    // The records that arrived since the last take, in order of arrival.
    TTraceRecordList TakeRecords();

private:
    TDeviceLink &FLink;
    TTraceState FState = TTraceState::Idle;
};
