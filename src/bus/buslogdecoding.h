#pragma once
// A bus log line taken apart for reading: which way it went, when, what it was (a frame
// with its code and payload, a link poll or answer, bytes that make no frame, or a note of
// the bus itself) and the bytes as they went over the wire. A received frame is recognised
// by the frame reader's own rules and a sent one by the frame codec's, so the log says of
// a frame what the bus made of it; a line of unknown direction is tried both ways.

#include "bus/buslog.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

enum class TLogLineKind {
    Frame,      // an accepted frame: Code and Payload hold its code and unescaped payload
    LinkPoll,   // the PC's single poll byte
    LinkAnswer, // the station's single answer byte
    NoFrame,    // bytes that are no accepted frame (noise, a broken or cut frame)
    Note,       // an event of the bus, Note holds its text
};

struct TDecodedLogLine
{
    TBusLogDirection Direction = TBusLogDirection::None;
    bool HasTick = false; // a line in another form has no tick
    quint32 Tick = 0;
    TLogLineKind Kind = TLogLineKind::Note;
    quint8 Code = 0;
    QByteArray Payload;
    QByteArray Raw;
    QString Note;
};

TDecodedLogLine DecodeLogLine(const TBusLogEntry &entry);

// The payload for reading: printable ASCII as it is (the protocol's digits and texts),
// every other byte as <XX> in hexadecimal.
QString ReadablePayload(const QByteArray &payload);
