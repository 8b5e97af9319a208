#pragma once
// Cuts what the PC sends into link polls and frames, byte by byte, as the door station's
// receiver does: the length field says how many payload bytes follow, each 0x02 and 0x03
// of the payload arrives doubled, and the checksum covers the payload before escaping.

#include <QByteArray>
#include <QtGlobal>

namespace DoorSim {

struct TPcFrame
{
    quint8 Code = 0;
    QByteArray Payload; // unescaped
};

class TPcFrameParser
{
public:
    enum class EEvent { None, LinkPoll, Frame, BadFrame };

    // A frame whose bytes stop for longer than this is abandoned.
    static constexpr qint64 FrameGapMs = 500;

    // Feeds one byte received at nowMs. After EEvent::Frame, TakeFrame gives the frame.
    EEvent Feed(quint8 byte, qint64 nowMs);
    TPcFrame TakeFrame();
    void Reset();

private:
    enum class EStage { Idle, Code, Length, Payload, Escape, Checksum, End };

    EEvent Restart(quint8 byte, qint64 nowMs);

    EStage FStage = EStage::Idle;
    qint64 FLastByteMs = 0;
    QByteArray FHeader; // STX, code and length field
    int FLength = 0;
    quint8 FChecksum = 0;
    TPcFrame FFrame;
};

}
