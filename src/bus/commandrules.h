#pragma once
// The rules of one command's life on the bus, kept apart from the thread that applies
// them so that each reads as one sentence and can be tested without a bus. Elapsed times
// come in as milliseconds measured on the bus's clock; the limits are the bus's timing.

#include "bus/bustiming.h"

#include <QtGlobal>

// A command is sent at most MaxSendCount times; tryCount counts the sends so far.
bool SendsLeft(const TBusTiming &timing, qint32 tryCount);

// A resend keeps at least ResendGapMs after the last send that was not acknowledged; a
// first send waits for nothing.
bool ResendGapKept(const TBusTiming &timing, qint32 tryCount, quint32 msSinceLastSend);

// A command acknowledged only on its last send (tryCount counts that send) is given up at
// once: its reply is not awaited.
bool AcknowledgedOnLastSend(const TBusTiming &timing, qint32 tryCount);

// TimeOutLen before the send: a placed command that the thread could not take expires
// once more than TimeOutLen ms have passed since it was placed (for 0: at the first look
// after any time at all), or when it has no send left.
bool PlacedCommandExpired(const TBusTiming &timing, qint32 commandTimeout, qint32 tryCount, quint32 msSincePlaced);

// TimeOutLen after the send: the reply of an acknowledged command is awaited this long;
// TimeOutLen 0 (or less) stands for DefaultReplyWaitMs.
quint32 ReplyWaitMs(const TBusTiming &timing, qint32 commandTimeout);

// An awaited reply (of a command or of the model query) is given up after its wait.
bool ReplyWaitOver(quint32 msWaited, quint32 replyWaitMs);

// The wait for a short answer (the link answer, an acknowledgement): answerWaitMs for its
// first byte, started afresh after anything that came before it (a frame the station was
// sending, the echo of the PC's bytes), and at most answerWaitMs + AnswerBehindFramesMs
// in all. msSinceCame counts from the last such thing, and equals msSinceAsked while
// nothing came. The ms still left; 0 when the wait is over.
quint32 AnswerWaitLeftMs(const TBusTiming &timing, quint32 answerWaitMs, quint32 msSinceAsked, quint32 msSinceCame);
