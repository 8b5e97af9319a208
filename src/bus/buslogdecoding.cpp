/*
 * Turns a logged line back into its parts: the tick, then either a note or the raw bytes, which
 * are classed as a link poll, a link answer, a frame or no frame. A frame is read by the station's
 * rules or by those of the frames the PC builds, chosen by the line's direction.
 */
#include "bus/buslogdecoding.h"

#include "bus/framereader.h"
#include "protocol/encodings.h"

#include <optional>

namespace {

// FormatLogLine and FormatLogNote put this between the tick and the rest.
const QString TickSeparator = QStringLiteral(":   ");

bool IsHexBytes(QStringView text)
{
    // Odd-length or lower-case text is no byte run, matching the upper-case pairs FormatLogLine
    // writes.
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

// A frame as BuildCmdFrame makes it: its checksum covers the payload before escaping (the
// reader's rules are for the station's frames, whose checksum covers the escaped bytes).
std::optional<QByteArray> SentFrame(const QByteArray &raw)
{
    // Undoubles the STX escapes, then the ETX ones; the result must end in ETX and pass the
    // checksum.
    const QByteArray frame = RemoveDoubling(RemoveDoubling(raw, STX), ETX);
    if (!frame.endsWith(char(ETX)) || !CheckFrame(frame))
        return std::nullopt;
    return frame;
}

void DecodeBytes(TDecodedLogLine &decoded)
{
    const QByteArray &raw = decoded.Raw;
    if (raw.size() == 1 && quint8(raw.at(0)) == LinkPollByte) {
        decoded.Kind = TLogLineKind::LinkPoll;
        return;
    }
    if (raw.size() == 1 && quint8(raw.at(0)) == LinkAnswerByte) {
        decoded.Kind = TLogLineKind::LinkAnswer;
        return;
    }
    decoded.Kind = TLogLineKind::NoFrame;
    if (raw.isEmpty() || quint8(raw.at(0)) != STX)
        return;
    std::optional<QByteArray> frame;
    // An unknown direction tries the station's reading first, then the PC's; a known direction
    // tries only its own.
    if (decoded.Direction != TBusLogDirection::Sent)
        frame = ExtractFrame(raw);
    if (!frame && decoded.Direction != TBusLogDirection::Received)
        frame = SentFrame(raw);
    if (!frame)
        return;
    decoded.Kind = TLogLineKind::Frame;
    decoded.Code = quint8(frame->at(1));
    // The payload's length is the frame size less FrameOverhead, which therefore includes the
    // header.
    decoded.Payload = frame->mid(FrameHeaderLen, frame->size() - FrameOverhead);
}

} // namespace

TDecodedLogLine DecodeLogLine(const TBusLogEntry &entry)
{
    TDecodedLogLine decoded;
    decoded.Direction = entry.Direction;
    const qsizetype at = entry.Line.indexOf(TickSeparator);
    // The separator must have at least one character before it; a line without a numeric tick
    // becomes a note as a whole.
    if (at > 0)
        decoded.Tick = entry.Line.left(at).toUInt(&decoded.HasTick);
    const QString rest = decoded.HasTick ? entry.Line.mid(at + TickSeparator.size()) : entry.Line;
    if (!decoded.HasTick || !IsHexBytes(rest)) {
        decoded.Kind = TLogLineKind::Note;
        decoded.Note = rest;
        return decoded;
    }
    decoded.Raw = QByteArray::fromHex(rest.toLatin1());
    DecodeBytes(decoded);
    return decoded;
}

QString ReadablePayload(const QByteArray &payload)
{
    QString text;
    for (const char c : payload) {
        const quint8 byte = quint8(c);
        // Printable ASCII shows as is; other bytes and '<' itself show as <hex>, e.g. 0x0D gives
        // "<0D>" and '<' gives "<3C>", so a '<' always opens a hex byte.
        if (byte >= 0x20 && byte < 0x7F && byte != '<')
            text.append(QChar(byte));
        else
            text += u'<' + QString::fromLatin1(BytesToHex(QByteArray(1, c))) + u'>';
    }
    return text;
}
