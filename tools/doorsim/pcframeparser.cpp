#include "pcframeparser.h"

#include "simwire.h"

#include <utility>

namespace DoorSim {

void TPcFrameParser::Reset()
{
    FStage = EStage::Idle;
    FHeader.clear();
    FLength = 0;
    FFrame = TPcFrame();
}

TPcFrame TPcFrameParser::TakeFrame()
{
    return std::exchange(FFrame, TPcFrame());
}

// A byte that cannot continue the frame ends it as broken; an STX among such bytes
// starts the next frame, so one lost byte costs only one frame.
TPcFrameParser::EEvent TPcFrameParser::Restart(quint8 byte, qint64 nowMs)
{
    Reset();
    if (byte == Stx)
        Feed(byte, nowMs);
    return EEvent::BadFrame;
}

TPcFrameParser::EEvent TPcFrameParser::Feed(quint8 byte, qint64 nowMs)
{
    if (FStage != EStage::Idle && nowMs - FLastByteMs > FrameGapMs)
        Reset();
    FLastByteMs = nowMs;

    switch (FStage) {
    case EStage::Idle:
        if (byte == LinkPollByte)
            return EEvent::LinkPoll;
        if (byte == Stx) {
            FHeader = QByteArray(1, char(byte));
            FStage = EStage::Code;
        }
        return EEvent::None;
    case EStage::Code:
        if (byte == Stx || byte == Etx)
            return Restart(byte, nowMs);
        FFrame.Code = byte;
        FHeader.append(char(byte));
        FStage = EStage::Length;
        return EEvent::None;
    case EStage::Length: {
        FHeader.append(char(byte));
        if (FHeader.size() < 4)
            return EEvent::None;
        const auto length = UnpackDigits(QByteArrayView(FHeader).last(2));
        if (!length || *length > 255)
            return Restart(byte, nowMs);
        FLength = int(*length);
        FStage = FLength == 0 ? EStage::Checksum : EStage::Payload;
        return EEvent::None;
    }
    case EStage::Payload:
        FFrame.Payload.append(char(byte));
        if (byte == Stx || byte == Etx)
            FStage = EStage::Escape;
        else if (FFrame.Payload.size() == FLength)
            FStage = EStage::Checksum;
        return EEvent::None;
    case EStage::Escape:
        if (byte != quint8(FFrame.Payload.back()))
            return Restart(byte, nowMs);
        FStage = FFrame.Payload.size() == FLength ? EStage::Checksum : EStage::Payload;
        return EEvent::None;
    case EStage::Checksum:
        FChecksum = byte;
        FStage = EStage::End;
        return EEvent::None;
    case EStage::End: {
        const bool correct = byte == Etx && FChecksum == WireChecksum(FHeader + FFrame.Payload);
        if (!correct)
            return Restart(byte, nowMs);
        FStage = EStage::Idle;
        FHeader.clear();
        return EEvent::Frame;
    }
    }
    return EEvent::None;
}

}
