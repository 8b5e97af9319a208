#include "bus/framecodec.h"

#include "protocol/encodings.h"

QByteArray DeviceTypeQuery()
{
    return QByteArrayLiteral("\x02\x37\x30\x31\x30\xCA\x03");
}

QByteArray PcAckFrame()
{
    return QByteArrayLiteral("\x02\xB1\x30\x31\x30\x44\x03");
}

QByteArray DeviceAckFrame()
{
    return QByteArrayLiteral("\x02\xB0\x30\x31\x30\x43\x03");
}

bool IsDeviceAck(const QByteArray &frame)
{
    return CheckFrame(frame) && quint8(frame.at(1)) == DeviceAckCode && frame.at(FrameHeaderLen) == '0';
}

quint8 CalcCheckSum(const QByteArray &bytes)
{
    quint8 sum = 0;
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    return sum < 0x30 ? quint8(sum + 0x30) : sum;
}

QByteArray AddCtrlEscape(const QByteArray &bytes, quint8 ctrlByte)
{
    QByteArray escaped;
    escaped.reserve(bytes.size() * 2);
    for (char c : bytes) {
        escaped.append(c);
        if (quint8(c) == ctrlByte)
            escaped.append(c);
    }
    return escaped;
}

namespace {
struct TDoublingWalk
{
    QByteArray Bytes;
    int Removed = 0;
    // Where the input's second-to-last byte landed in Bytes (-1 when it was dropped).
    qsizetype CheckSumAt = -1;
    int RemovedBeforeCheckSum = 0;
};

TDoublingWalk WalkDoubling(const QByteArray &bytes, quint8 ctrlByte)
{
    TDoublingWalk walk;
    const qsizetype n = bytes.size();
    walk.Bytes.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        if (i == n - 2) {
            walk.CheckSumAt = walk.Bytes.size();
            walk.RemovedBeforeCheckSum = walk.Removed;
        }
        walk.Bytes.append(bytes.at(i));
        if (quint8(bytes.at(i)) == ctrlByte && i + 1 < n && quint8(bytes.at(i + 1)) == ctrlByte) {
            ++i;
            ++walk.Removed;
        }
    }
    return walk;
}
}

QByteArray RemoveDoubling(const QByteArray &bytes, quint8 ctrlByte, int *count)
{
    TDoublingWalk walk = WalkDoubling(bytes, ctrlByte);
    if (count)
        *count = walk.Removed;
    return walk.Bytes;
}

QByteArray RemoveCtrlEscape(const QByteArray &frame, quint8 ctrlByte)
{
    TDoublingWalk walk = WalkDoubling(frame, ctrlByte);
    if (walk.CheckSumAt >= 0) {
        const quint8 checkSum = quint8(walk.Bytes.at(walk.CheckSumAt));
        walk.Bytes[walk.CheckSumAt] = char(quint8(checkSum - ctrlByte * walk.RemovedBeforeCheckSum));
    }
    return walk.Bytes;
}

bool CheckFrame(const QByteArray &frame)
{
    const qsizetype n = frame.size();
    if (n < FrameOverhead + 1)
        return false;
    const QByteArray body = frame.left(n - 2);
    const QByteArray lengthField = body.mid(2, 2);
    if (quint8(lengthField.at(0)) < 0x30 || quint8(lengthField.at(1)) < 0x30)
        return false;
    qint64 payloadLen = 0;
    try {
        payloadLen = PackedDigitsToInt(lengthField);
    } catch (const EConvertError &) {
        return false;
    }
    if (body.size() != payloadLen + FrameHeaderLen)
        return false;
    return CalcCheckSum(body) == quint8(frame.at(n - 2));
}

QByteArray BuildCmdFrame(const TBaseDeviceCmd &cmd)
{
    QByteArray header;
    header.append(char(STX));
    header.append(char(cmd.CmdCode));
    header.append(IntToPackedDigits(cmd.CmdData.size(), 2));
    const quint8 checkSum = CalcCheckSum(header + cmd.CmdData);
    QByteArray frame = header + AddCtrlEscape(AddCtrlEscape(cmd.CmdData, STX), ETX);
    frame.append(char(checkSum));
    frame.append(char(ETX));
    return frame;
}

std::unique_ptr<TBaseDeviceCmd> CreateReturnCmd(const QByteArray &frame, const TDeviceCmdManager &manager)
{
    if (frame.size() < FrameOverhead + 1)
        return nullptr;
    return manager.CreateReplyCmd(quint8(frame.at(1)), frame.mid(FrameHeaderLen, frame.size() - FrameOverhead));
}
