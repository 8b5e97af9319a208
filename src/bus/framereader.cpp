#include "bus/framereader.h"

#include "protocol/encodings.h"
#include "core/tickcount.h"

#include <algorithm>

namespace {
constexpr qint64 MaxPayloadLen = 255;

// A buffer with the escapes of both passes removed and its checksum byte left as
// received. The checksum correction is kept apart: applied inside the buffer, it would
// land on a payload byte while the frame is still incomplete and break up its escapes.
struct TUnescapedBuffer
{
    QByteArray Bytes;
    quint8 RemovedSum = 0;
};

TUnescapedBuffer UnescapeBuffer(const QByteArray &buffer)
{
    int stxCount = 0;
    int etxCount = 0;
    TUnescapedBuffer result;
    result.Bytes = RemoveDoubling(RemoveDoubling(buffer, STX, &stxCount), ETX, &etxCount);
    result.RemovedSum = quint8(stxCount * STX + etxCount * ETX);
    return result;
}

// The unescaped frame with its checksum byte set to the checksum of its unescaped body,
// when the received checksum holds under either rule and the length fits. The ETX is
// not tested here.
std::optional<QByteArray> AcceptedFrame(const QByteArray &buffer, const TUnescapedBuffer &unescaped)
{
    QByteArray frame = unescaped.Bytes;
    const qsizetype checkSumPos = frame.size() - 2;
    if (checkSumPos < FrameOverhead - 1)
        return std::nullopt;
    const quint8 received = quint8(buffer.at(buffer.size() - 2));
    // A checksum is never a control byte: such a byte would pair up with its neighbours.
    if (received == STX || received == ETX)
        return std::nullopt;
    const quint8 bodyCheckSum = CalcCheckSum(frame.left(checkSumPos));
    const bool correctedSumHolds = bodyCheckSum == quint8(received - unescaped.RemovedSum);
    const bool deviceSumHolds = CalcCheckSum(buffer.left(buffer.size() - 2)) == received;
    if (!correctedSumHolds && !deviceSumHolds)
        return std::nullopt;
    frame[checkSumPos] = char(bodyCheckSum);
    if (!CheckFrame(frame))
        return std::nullopt;
    return frame;
}
}

std::optional<QByteArray> ExtractFrame(const QByteArray &buffer)
{
    if (buffer.size() < FrameOverhead)
        return std::nullopt;
    const TUnescapedBuffer unescaped = UnescapeBuffer(buffer);
    if (!unescaped.Bytes.endsWith(char(ETX)))
        return std::nullopt;
    return AcceptedFrame(buffer, unescaped);
}

bool FrameBroken(const QByteArray &buffer)
{
    if (buffer.size() < FrameOverhead + 1)
        return false;
    if (quint8(buffer.at(2)) < 0x30 || quint8(buffer.at(3)) < 0x30)
        return true;
    const TUnescapedBuffer unescaped = UnescapeBuffer(buffer);
    qint64 payloadLen = 0;
    try {
        payloadLen = PackedDigitsToInt(unescaped.Bytes.mid(2, 2));
    } catch (const EConvertError &) {
        // A length that is not packed digits never makes a correct frame.
        return true;
    }
    const qint64 frameLen = payloadLen + FrameOverhead;
    if (unescaped.Bytes.size() > frameLen || payloadLen > MaxPayloadLen)
        return true;
    if (unescaped.Bytes.size() == frameLen)
        return !AcceptedFrame(buffer, unescaped);
    return false;
}

TReadFrameResult ReadFrame(TByteSource &source, int firstByteWaitMs, int frameTimeMs)
{
    quint8 byte = 0;
    if (!source.ReadByte(byte, std::max(firstByteWaitMs, 0)))
        return {};
    return ReadFrameFrom(source, byte, frameTimeMs);
}

TReadFrameResult ReadFrameFrom(TByteSource &source, quint8 firstByte, int frameTimeMs)
{
    TReadFrameResult result;
    quint8 byte = firstByte;
    const quint32 startTick = GetTickCount();
    const quint32 frameTime = quint32(std::max(frameTimeMs, 0));
    QByteArray buffer;
    for (;;) {
        result.Raw.append(char(byte));
        if (buffer.isEmpty() && byte != STX)
            return result;
        buffer.append(char(byte));
        if (buffer.size() > MaxRawFrameLen)
            break;
        if (byte == ETX) {
            if (std::optional<QByteArray> frame = ExtractFrame(buffer)) {
                result.Frame = *frame;
                result.Complete = true;
                return result;
            }
        }
        if (FrameBroken(buffer))
            break;
        // Never wait beyond the frame time for the next byte; past it, what has already
        // arrived is still read (time the process was not scheduled is no proof the rest
        // of the frame is missing).
        const quint32 elapsed = TickDiff(startTick);
        const int waitMs = elapsed >= frameTime ? 0 : int(frameTime - elapsed);
        if (!source.ReadByte(byte, waitMs))
            break;
    }
    result.Frame = buffer;
    return result;
}
