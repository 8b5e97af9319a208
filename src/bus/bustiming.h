#pragma once
// Timing (ms) and limits of the bus thread. The waits are those the door station was
// built against; changing one changes what the bus looks like to the station.

#include <QtGlobal>

namespace BusTiming {
constexpr int LoopPauseMs = 1;              // after every pass of the loop
constexpr int ErrorPauseMs = 10;            // after a pass that failed
constexpr int ReceiveFirstByteWaitMs = 50;  // ReadFrame in ReceiveData
constexpr int FrameTimeMs = 500;            // every ReadFrame
constexpr qsizetype MaxNoiseBytesPerPass = 1024; // noise read on in one pass (about 1 s of wire)
constexpr quint32 LinkCheckIntervalMs = 500; // a link check is due after more than this
constexpr int LinkPollAttempts = 5;         // per link check
constexpr int LinkAnswerWaitMs = 50;        // per poll, also the poll before a send
// The station answers (the link poll, a command frame) only once the frame it is sending
// is out, so frames that come before an answer hold it up by at most about this much.
constexpr quint32 AnswerBehindFramesMs = FrameTimeMs;
// An adapter with local echo: how long the echo of each sent byte may take (it comes back
// as the byte leaves, about 1 ms at 9615 baud; USB latency adds a few).
constexpr int EchoByteWaitMs = 50;
constexpr int FailedPollPauseMs = 10;       // between the polls of a link check
constexpr int CommandAckWaitMs = 200;       // first byte of a command's acknowledgement
constexpr int DeviceTypeAckWaitMs = 500;    // first byte of the model query's acknowledgement
constexpr quint32 DefaultReplyWaitMs = 1000; // reply wait for TimeOutLen 0, and for the model
constexpr int MaxSendCount = 3;             // sends per command
constexpr quint32 ResendGapMs = 100;        // at least this long after an unacknowledged send
// While the port is closed: pause per pass, and how often Open is tried again (so a
// missing or failing adapter neither spins the processor nor hammers the driver).
constexpr int ClosedPortPauseMs = 10;
constexpr quint32 OpenRetryMs = 200;
}
