#pragma once
// Timing (ms) and limits of the bus. The defaults are the waits the door station was built
// against; changing one changes what the bus looks like to the station. Each bus is given
// its own timing (TBusChannel), so a test may run the bus on shorter waits.

#include <QtGlobal>

struct TBusTiming
{
    int LoopPauseMs = 1;               // after every pass of the loop
    int ErrorPauseMs = 10;             // after a pass that failed
    int ReceiveFirstByteWaitMs = 50;   // ReadFrame in ReceiveData
    int FrameTimeMs = 500;             // every ReadFrame
    qsizetype MaxNoiseBytesPerPass = 1024; // noise read on in one pass (about 1 s of wire)
    quint32 LinkCheckIntervalMs = 500; // a link check is due after more than this
    int LinkPollAttempts = 5;          // per link check
    int LinkAnswerWaitMs = 50;         // per poll, also the poll before a send
    // The station answers (the link poll, a command frame) only once the frame it is sending
    // is out, so frames that come before an answer hold it up by at most about this much.
    quint32 AnswerBehindFramesMs = 500;
    // An adapter with local echo: how long the echo of each sent byte may take (it comes back
    // as the byte leaves, about 1 ms at 9615 baud; USB latency adds a few).
    int EchoByteWaitMs = 50;
    int FailedPollPauseMs = 10;        // between the polls of a link check
    int CommandAckWaitMs = 200;        // first byte of a command's acknowledgement
    int DeviceTypeAckWaitMs = 500;     // first byte of the model query's acknowledgement
    quint32 DefaultReplyWaitMs = 1000; // reply wait for TimeOutLen 0, and for the model
    int MaxSendCount = 3;              // sends per command
    quint32 ResendGapMs = 100;         // at least this long after an unacknowledged send
    // While the port is closed: pause per pass, and how often Open is tried again (so a
    // missing or failing adapter neither spins the processor nor hammers the driver).
    int ClosedPortPauseMs = 10;
    quint32 OpenRetryMs = 200;
    // Beyond the command's own TimeOutLen, the slot's Execute waits this long for the bus thread
    // before it gives up on its own (also when no bus thread runs).
    quint32 ExecuteGraceMs = 2000;
    // Longest sleep between looks at the slot; the bus thread's notice usually comes first.
    int ExecutePollIntervalMs = 20;
};
