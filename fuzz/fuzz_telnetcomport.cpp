// The Telnet / COM port control reader on arbitrary server bytes: it never crashes or hangs,
// reads the same however the bytes are split, answers no more than it was sent, and data
// bytes sent escaped come out unchanged with nothing to answer.

#include "bus/telnetcomport.h"
#include "contract.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray server = FuzzBytes(data, size);

    TTelnetComPortCodec whole(9615);
    QByteArray wholeData;
    QByteArray wholeReply;
    whole.Feed(server, wholeData, wholeReply);
    // A negotiation of 3 bytes is answered with at most 3 bytes, and nothing else is.
    if (wholeData.size() > server.size() || wholeReply.size() > server.size())
        BreakContract("more out than in", Printable(server));

    // Split where the first byte says.
    const qsizetype split = server.isEmpty() ? 0 : quint8(server.at(0)) % (server.size() + 1);
    TTelnetComPortCodec pieces(9615);
    QByteArray pieceData;
    QByteArray pieceReply;
    pieces.Feed(server.left(split), pieceData, pieceReply);
    pieces.Feed(server.mid(split), pieceData, pieceReply);
    if (pieceData != wholeData || pieceReply != wholeReply || pieces.RefusedSettings() != whole.RefusedSettings()
        || pieces.SettingsSettled() != whole.SettingsSettled())
        BreakContract("a split changes what is read", Printable(server));

    // The same bytes as data, escaped: passed through unchanged, nothing answered.
    TTelnetComPortCodec plain(9615);
    QByteArray plainData;
    QByteArray plainReply;
    plain.Feed(TTelnetComPortCodec::EscapeData(server), plainData, plainReply);
    if (plainData != server || !plainReply.isEmpty() || plain.SettingsSettled())
        BreakContract("escaped data bytes do not pass unchanged", Printable(server));
    return 0;
}
