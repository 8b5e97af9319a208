#include "simwire.h"

namespace DoorSim {

quint8 WireChecksum(QByteArrayView bytes)
{
    quint8 sum = 0;
    for (char byte : bytes)
        sum = quint8(sum + quint8(byte));
    return sum < 0x30 ? quint8(sum + 0x30) : sum;
}

QByteArray PackDigits(quint32 value, int byteCount)
{
    QByteArray bytes(byteCount, '\0');
    for (int i = byteCount - 1; i >= 0; --i) {
        const int units = value % 10;
        value /= 10;
        const int tens = value % 10;
        value /= 10;
        bytes[i] = char(0x30 + tens * 16 + units);
    }
    return bytes;
}

std::optional<quint32> UnpackDigits(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (char byte : bytes) {
        const quint8 digits = quint8(quint8(byte) - 0x30);
        const int tens = digits >> 4;
        const int units = digits & 0x0F;
        if (tens > 9 || units > 9)
            return std::nullopt;
        value = value * 100 + quint64(tens * 10 + units);
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return quint32(value);
}

QByteArray EscapeControlBytes(QByteArrayView payload)
{
    QByteArray escaped;
    escaped.reserve(payload.size() + 8);
    for (char byte : payload) {
        escaped.append(byte);
        if (quint8(byte) == Stx || quint8(byte) == Etx)
            escaped.append(byte);
    }
    return escaped;
}

QByteArray BuildDeviceFrame(quint8 code, QByteArrayView payload, bool corruptChecksum)
{
    QByteArray frame;
    frame.append(char(Stx));
    frame.append(char(code));
    frame.append(PackDigits(quint32(payload.size()), 2));
    frame.append(EscapeControlBytes(payload));
    quint8 checksum = WireChecksum(frame);
    if (corruptChecksum)
        checksum = checksum == 0xFF ? 0x30 : quint8(checksum + 1);
    frame.append(char(checksum));
    frame.append(char(Etx));
    return frame;
}

QByteArray DeviceAckFrame()
{
    return BuildDeviceFrame(DeviceAckCode, "0");
}

QByteArray FloodFrames(int count)
{
    constexpr quint8 UnaskedCode = 0xA5;
    QByteArray frames;
    for (int i = 0; i < count; ++i)
        frames += BuildDeviceFrame(UnaskedCode, QByteArray("0") + PackDigits(quint32(i), 2));
    return frames;
}

QByteArray GarbageBytes(int count)
{
    QByteArray garbage;
    garbage.reserve(count);
    const char start[] = {char(Stx), 0x41, 0x32, 0x55};
    garbage.append(start, qMin<qsizetype>(count, sizeof start));
    for (int i = int(garbage.size()); i < count; ++i) {
        quint8 byte = quint8(0x40 + i * 7);
        if (byte == Stx || byte == Etx)
            byte = 0x41;
        garbage.append(char(byte));
    }
    return garbage;
}

QByteArray LineNoise()
{
    return QByteArray::fromHex("00ff55aa13307e80");
}

}
