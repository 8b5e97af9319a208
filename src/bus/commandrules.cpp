#include "bus/commandrules.h"

#include "bus/bustiming.h"

bool SendsLeft(qint32 tryCount)
{
    return tryCount < BusTiming::MaxSendCount;
}

bool ResendGapKept(qint32 tryCount, quint32 msSinceLastSend)
{
    return tryCount == 0 || msSinceLastSend >= BusTiming::ResendGapMs;
}

bool AcknowledgedOnLastSend(qint32 tryCount)
{
    return !SendsLeft(tryCount);
}

bool PlacedCommandExpired(qint32 commandTimeout, qint32 tryCount, quint32 msSincePlaced)
{
    return !SendsLeft(tryCount) || msSincePlaced > quint32(qMax(0, commandTimeout));
}

quint32 ReplyWaitMs(qint32 commandTimeout)
{
    return commandTimeout > 0 ? quint32(commandTimeout) : BusTiming::DefaultReplyWaitMs;
}

bool ReplyWaitOver(quint32 msWaited, quint32 replyWaitMs)
{
    return msWaited >= replyWaitMs;
}

quint32 AnswerWaitLeftMs(quint32 answerWaitMs, quint32 msSinceAsked, quint32 msSinceCame)
{
    const quint32 bound = answerWaitMs + BusTiming::AnswerBehindFramesMs;
    if (msSinceCame >= answerWaitMs || msSinceAsked >= bound)
        return 0;
    return qMin(answerWaitMs - msSinceCame, bound - msSinceAsked);
}
