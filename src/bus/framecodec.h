#pragma once
// The frame format on the bus: STX, code, payload length in packed digits, payload with
// every 0x02 and 0x03 doubled, checksum, ETX. Builds command frames, checks received
// frames and turns them into reply objects.

#include "protocol/devicecmdmanager.h"

#include <QByteArray>
#include <QtGlobal>

#include <memory>

constexpr quint8 STX = 0x02;
constexpr quint8 ETX = 0x03;
constexpr quint8 LinkPollByte = 0x0A;
constexpr quint8 LinkAnswerByte = 0x0B;

// Link-layer codes; they have no command classes.
constexpr quint8 DeviceAckCode = 0xB0;
constexpr quint8 PcAckCode = 0xB1;

// STX, code and the two length bytes come before the payload; checksum and ETX after it.
constexpr int FrameHeaderLen = 4;
constexpr int FrameOverhead = 6;

// Command 0x37 with payload "0": asks a newly linked device for its model.
QByteArray DeviceTypeQuery();
// Sent by the PC for every correct frame it receives, except codes 0xB0 and 0x91.
QByteArray PcAckFrame();
// What the device sends for each frame it accepts.
QByteArray DeviceAckFrame();

// A correct unescaped frame that acknowledges: code 0xB0 and payload starting with "0".
// The rest of the payload and the exact bytes do not matter.
bool IsDeviceAck(const QByteArray &frame);

// Sum of the bytes modulo 256, lifted by 0x30 when below 0x30: never STX or ETX.
quint8 CalcCheckSum(const QByteArray &bytes);

// The bytes with every ctrlByte doubled.
QByteArray AddCtrlEscape(const QByteArray &bytes, quint8 ctrlByte);

// Keeps one byte of every doubled ctrlByte and changes nothing else; count, when given,
// receives the number of doublings removed.
QByteArray RemoveDoubling(const QByteArray &bytes, quint8 ctrlByte, int *count = nullptr);

// Undoes the doubling of ctrlByte in a whole received frame (STX to ETX) and subtracts
// ctrlByte from the checksum byte (second to last) for every doubling removed before it,
// since the device sums the escaped bytes. The doublings are found on the bytes as
// given, so a corrected checksum byte never pairs up with its neighbour.
QByteArray RemoveCtrlEscape(const QByteArray &frame, quint8 ctrlByte);

// The unescaped frame is correct: at least 7 bytes (a payload is never empty), a packed-
// digit length L matching the frame, and the checksum of everything before the checksum
// byte. STX and ETX are not tested; the reader guarantees them.
bool CheckFrame(const QByteArray &frame);

// The frame for a command whose DoPacking has run; the checksum covers the payload
// before escaping.
QByteArray BuildCmdFrame(const TBaseDeviceCmd &cmd);

// The reply object for a correct unescaped frame: the registry's "R" class for its code,
// filled with its payload and parsed. None for an unregistered code, a failing DoParse or
// a frame too short to hold a payload.
std::unique_ptr<TBaseDeviceCmd> CreateReturnCmd(const QByteArray &frame,
                                                const TDeviceCmdManager &manager = DeviceCmdManager());
