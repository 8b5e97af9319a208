#pragma once
// Cuts frames out of the byte stream of the port.
//
// A received frame is accepted when its checksum is right either over the unescaped
// frame after the checksum correction of RemoveCtrlEscape, or over the bytes as received
// (STX, code, length, escaped payload), which is how the device computes it. The two
// differ when removing the escapes moves the sum across the 0x30 lift; accepting only
// the first would refuse correct device frames, and the device repeats them unchanged.
// An accepted frame is handed on unescaped with its checksum byte set to the checksum of
// its unescaped body, so that CheckFrame accepts it wherever it goes next.

#include "bus/bytesource.h"
#include "bus/framecodec.h"

#include <QByteArray>

#include <optional>

// The reader gives up on a buffer longer than this without a frame in it.
constexpr int MaxRawFrameLen = 256;

struct TReadFrameResult
{
    // Complete: the accepted frame, unescaped, with CheckFrame(Frame) true.
    // Otherwise: the bytes collected since STX (possibly empty), for the log only; such a
    // buffer is never a frame, even where CheckFrame would accept it by coincidence.
    QByteArray Frame;
    // Every byte taken from the port, also a stray byte before STX.
    QByteArray Raw;
    bool Complete = false;
};

// The accepted frame in a buffer that runs from STX to ETX, or none. Fewer than 6 bytes
// hold none.
std::optional<QByteArray> ExtractFrame(const QByteArray &buffer);

// The buffer can no longer become an accepted frame: a length byte below 0x30 or not
// packed digits, a length above 255, more bytes than the length allows, or all of them
// with no checksum rule holding. Fewer than 7 bytes are never broken.
bool FrameBroken(const QByteArray &buffer);

// Reads one frame: waits at most firstByteWaitMs for its first byte, then reads until a
// frame is accepted, the buffer is broken or exceeds MaxRawFrameLen, or frameTimeMs have
// passed since the first byte and no further byte has already arrived (no wait for a
// further byte goes beyond that). A first
// byte other than STX ends the read at once.
TReadFrameResult ReadFrame(TByteSource &source, int firstByteWaitMs, int frameTimeMs);

// The same read for a caller that already took the first byte off the source (one that
// reads single bytes too, such as the wait for the link answer).
TReadFrameResult ReadFrameFrom(TByteSource &source, quint8 firstByte, int frameTimeMs);
