#pragma once
// The door station's side of the wire: control bytes, number encodings and the frames it
// sends. Kept apart from the PC's codec on purpose, so that a fault in one shows up
// against the other instead of cancelling out.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace DoorSim {

constexpr quint8 Stx = 0x02;
constexpr quint8 Etx = 0x03;
constexpr quint8 LinkPollByte = 0x0A;
constexpr quint8 LinkAnswerByte = 0x0B;
constexpr quint8 DeviceAckCode = 0xB0;
constexpr quint8 PcAckCode = 0xB1;
constexpr quint8 TraceRecordCode = 0x91;

// The device's marker of an empty card or master-card slot.
constexpr quint32 NoCard = 16777215;

// Sum modulo 256, lifted by 0x30 when below 0x30.
quint8 WireChecksum(QByteArrayView bytes);

// Two decimal digits a byte (0x30 + tens*16 + units); only the last 2*byteCount digits
// of a longer value are kept.
QByteArray PackDigits(quint32 value, int byteCount);

// The decimal value of packed digits; nothing when a half byte is not a decimal digit.
std::optional<quint32> UnpackDigits(QByteArrayView bytes);

// 0x30 + value, modulo 256.
inline char OffsetByte(int value) { return char(quint8(0x30 + value)); }
inline int FromOffsetByte(char byte) { return quint8(quint8(byte) - 0x30); }

// Every 0x02 and every 0x03 doubled.
QByteArray EscapeControlBytes(QByteArrayView payload);

// A frame as the device sends it: STX, code, length in packed digits, escaped payload,
// checksum over those escaped bytes as they go on the wire, ETX. With corruptChecksum the
// checksum byte is deliberately wrong (still never a control byte).
QByteArray BuildDeviceFrame(quint8 code, QByteArrayView payload, bool corruptChecksum = false);

// The device's acknowledgement frame, 02 B0 30 31 30 43 03.
QByteArray DeviceAckFrame();

// count correct frames of a code nobody asks for (0xA5), one after another.
QByteArray FloodFrames(int count);
// count bytes that hold no frame: a frame start announcing 255 payload bytes, then bytes
// that are never STX or ETX, so no frame ends in them.
QByteArray GarbageBytes(int count);
// A few bytes of line noise as a bus picks up between frames: never STX or ETX.
QByteArray LineNoise();

}
