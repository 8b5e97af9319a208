// Installer tags, name list, tone and language lists, call table: commands 33 to 36 and
// 82 to 85.

#include "simanswers.h"
#include "simwire.h"

namespace DoorSim {

namespace {

// A reply frame carries at most 255 payload bytes; longer texts are cut when stored.
constexpr int MaxPayload = 255;
// Tone and language entries are always answered at exactly this width: a longer entry is cut and a
// shorter one is padded with spaces.
constexpr int ListTextWidth = 16;
// Size of one call-table item in bytes; EmptyCallItem's 8 spaces, "0", one offset byte and 0xFF
// add up to these 11.
constexpr int CallItemSize = 11;
// A call-table read answers at most this many items, however many follow the requested start.
constexpr int CallItemsPerReply = 20;

// Filler item for slots that a write skips over when it starts beyond the current end of the
// table.
QByteArray EmptyCallItem()
{
    return QByteArray(8, ' ') + "0" + OffsetByte(0) + char(0xFF);
}

// Payload byte 1 selects the text and the text starts at byte 2. Each stored text is cut so that a
// reply carrying it still fits one frame. Example: a map payload "x2" followed by 15 bytes stores
// the first 10 as MapType and the last 5 as MapStr.
TSimAnswer WriteText(TDoorStationState &state, const QByteArray &payload)
{
    if (payload.size() < 2)
        return Malformed();
    TSimLists &lists = state.Lists;
    const QByteArray text = payload.mid(2);
    switch (payload[1]) {
    case '0':
        lists.ProjectName = text.left(MaxPayload - 2);
        return NoReply();
    case '1':
        lists.DeviceName = text.left(MaxPayload - 2);
        return NoReply();
    case '2':
        lists.MapType = text.left(10);
        lists.MapStr = text.mid(10).left(MaxPayload - 12);
        return NoReply();
    // A name entry carries its number as two packed digits in bytes 2 and 3, and its text from
    // byte 4 on.
    case '3': {
        if (payload.size() < 4)
            return Malformed();
        const auto number = UnpackDigits(QByteArrayView(payload).sliced(2, 2));
        if (!number)
            return Malformed();
        // An entry with the same number is replaced, so rewriting a number never adds a second
        // entry.
        lists.NameList[int(*number)] = payload.mid(4).left(MaxPayload - 4);
        return NoReply();
    }
    default:
        return Malformed();
    }
}

// Returns a copy of the list. Any type other than '4' or '5' gives an empty list, so counting or
// reading it yields nothing rather than an error.
QList<QByteArray> ListOf(const TSimLists &lists, char type)
{
    if (type == '4')
        return lists.Tones;
    if (type == '5')
        return lists.Languages;
    return {};
}

// Replies with the parameter version, the type byte and the entry count as two packed digits. An
// unknown type counts as zero entries and is not rejected.
TSimAnswer CountEntries(const TDoorStationState &state, const QByteArray &payload)
{
    if (payload.size() < 2)
        return Malformed();
    const char type = payload[1];
    const int count = type == '3' ? int(state.Lists.NameList.size())
                                  : int(ListOf(state.Lists, type).size());
    // The parentheses make the type byte join the QByteArray first; without them the two chars
    // would add as integers.
    return Reply(state.ParamVer + (type + PackDigits(quint32(count), 2)));
}

TSimAnswer ReadText(const TDoorStationState &state, const QByteArray &payload)
{
    // Four bytes are required for every type, even the texts 0 to 2 that never use the index
    // bytes.
    if (payload.size() < 4)
        return Malformed();
    const TSimLists &lists = state.Lists;
    const char type = payload[1];
    QByteArray reply(1, state.ParamVer);
    reply.append(type);
    if (type == '0')
        return Reply(reply + lists.ProjectName);
    if (type == '1')
        return Reply(reply + lists.DeviceName);
    if (type == '2')
        return Reply(reply + lists.MapType + lists.MapStr);
    // A type outside '0' to '5' gets a reply with no data, not a malformed answer.
    if (type < '3' || type > '5')
        return Reply(reply);
    const auto index = UnpackDigits(QByteArrayView(payload).sliced(2, 2));
    if (!index)
        return Malformed();
    // The index is echoed back so the PC can match the reply to its request.
    reply.append(PackDigits(*index, 2));
    if (type == '3') {
        const auto entry = lists.NameList.find(int(*index));
        // A number with no entry reads as an empty text.
        return Reply(reply + (entry == lists.NameList.end() ? QByteArray() : entry->second));
    }
    const QList<QByteArray> list = ListOf(lists, type);
    // An index past the end reads as empty, which the padding then turns into 16 spaces.
    const QByteArray text = *index < quint32(list.size()) ? list[int(*index)] : QByteArray();
    return Reply(reply + text.left(ListTextWidth).leftJustified(ListTextWidth, ' '));
}

// The payload holds a start slot as two packed digits, a count as an offset byte, then count items
// of 11 bytes each. Example: start 3 and count 2 on an empty table first append 5 filler items,
// then overwrite slots 3 and 4. A write reaching past MaxCallTableItems is rejected whole.
TSimAnswer WriteCallTable(TDoorStationState &state, const QByteArray &payload)
{
    if (payload.size() < 4)
        return Malformed();
    const auto start = UnpackDigits(QByteArrayView(payload).sliced(1, 2));
    const int count = FromOffsetByte(payload[3]);
    if (!start || payload.size() < 4 + count * CallItemSize
        || int(*start) + count > TDoorStationState::MaxCallTableItems)
        return Malformed();
    QList<QByteArray> &table = state.Lists.CallTable;
    while (table.size() < int(*start) + count)
        table.append(EmptyCallItem());
    for (int i = 0; i < count; ++i)
        table[int(*start) + i] = payload.mid(4 + i * CallItemSize, CallItemSize);
    return NoReply();
}

// The start is clamped to the table size, but the reply echoes the requested start. Example: with
// 25 items, start 20 returns 5 items and start 30 returns 0.
TSimAnswer ReadCallTable(const TDoorStationState &state, const QByteArray &payload)
{
    if (payload.size() < 3)
        return Malformed();
    const auto start = UnpackDigits(QByteArrayView(payload).sliced(1, 2));
    if (!start)
        return Malformed();
    const QList<QByteArray> &table = state.Lists.CallTable;
    const int first = int(qMin(*start, quint32(table.size())));
    const int count = qMin(CallItemsPerReply, int(table.size()) - first);
    QByteArray reply(1, state.ParamVer);
    reply.append(PackDigits(*start, 2));
    reply.append(OffsetByte(count));
    for (int i = 0; i < count; ++i)
        reply.append(table[first + i]);
    return Reply(reply);
}

}

// Returns nothing for a code outside this group, so the caller can offer the request to other
// handlers. Code 0x35 clears the name list, and 0x85 is accepted but changes nothing.
std::optional<TSimAnswer> AnswerListCommand(TDoorStationState &state, const TPcFrame &request)
{
    switch (request.Code) {
    case 0x33:
        return WriteText(state, request.Payload);
    case 0x34:
        return CountEntries(state, request.Payload);
    case 0x35:
        state.Lists.NameList.clear();
        return NoReply();
    case 0x36:
        return ReadText(state, request.Payload);
    case 0x82:
        return WriteCallTable(state, request.Payload);
    case 0x83:
        return ReadCallTable(state, request.Payload);
    case 0x84:
        // The call-table size goes out as two packed digits after the parameter version.
        return Reply(state.ParamVer + PackDigits(quint32(state.Lists.CallTable.size()), 2));
    case 0x85:
        return NoReply();
    default:
        return std::nullopt;
    }
}

}
