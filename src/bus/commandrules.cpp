#include "bus/commandrules.h"

bool SendsLeft(const TBusTiming &timing, qint32 tryCount)
{
    return tryCount < timing.MaxSendCount;
}

bool ResendGapKept(const TBusTiming &timing, qint32 tryCount, quint32 msSinceLastSend)
{
    return tryCount == 0 || msSinceLastSend >= timing.ResendGapMs;
}

bool AcknowledgedOnLastSend(const TBusTiming &timing, qint32 tryCount)
{
    return !SendsLeft(timing, tryCount);
}

bool PlacedCommandExpired(const TBusTiming &timing, qint32 commandTimeout, qint32 tryCount, quint32 msSincePlaced)
{
    return !SendsLeft(timing, tryCount) || msSincePlaced > quint32(qMax(0, commandTimeout));
}

quint32 ReplyWaitMs(const TBusTiming &timing, qint32 commandTimeout)
{
    return commandTimeout > 0 ? quint32(commandTimeout) : timing.DefaultReplyWaitMs;
}

bool ReplyWaitOver(quint32 msWaited, quint32 replyWaitMs)
{
    return msWaited >= replyWaitMs;
}

quint32 AnswerWaitLeftMs(const TBusTiming &timing, quint32 answerWaitMs, quint32 msSinceAsked, quint32 msSinceCame)
{
    const quint32 bound = answerWaitMs + timing.AnswerBehindFramesMs;
    if (msSinceCame >= answerWaitMs || msSinceAsked >= bound)
        return 0;
    return qMin(answerWaitMs - msSinceCame, bound - msSinceAsked);
}
