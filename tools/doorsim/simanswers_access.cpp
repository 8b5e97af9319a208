// Access control: commands C0 to C9.

#include "simanswers.h"
#include "simwire.h"

#include <QSet>

namespace DoorSim {

namespace {

constexpr int MaxCardsPerCommand = 21;

// A card number below the empty-slot marker; nothing for anything else.
std::optional<quint32> CardAt(const QByteArray &payload, int offset)
{
    const auto card = UnpackDigits(QByteArrayView(payload).sliced(offset, 4));
    if (!card || *card >= NoCard)
        return std::nullopt;
    return card;
}

// The card count of C3, C4 and C7 and whether entrySize bytes per card follow.
std::optional<int> CardCount(const QByteArray &payload, int entrySize)
{
    if (payload.size() < 2)
        return std::nullopt;
    const int count = FromOffsetByte(payload[1]);
    if (count > MaxCardsPerCommand || payload.size() < 2 + count * entrySize)
        return std::nullopt;
    return count;
}

TSimAnswer AccessInfo(const TDoorStationState &state)
{
    const TSimAccess &access = state.Access;
    QByteArray reply(1, state.ParamVer);
    reply.append(access.HasModule ? '1' : '0');
    const int count = access.ReportedCardCount.value_or(access.Cards.Count());
    reply.append(PackDigits(quint32(access.HasModule ? count : 0), 2));
    reply.append(PackDigits(access.MasterAdd, 4));
    reply.append(PackDigits(access.MasterDel, 4));
    return Reply(reply);
}

// Byte 1 holds the number of entries that follow, as an offset byte.
TSimAnswer CardFrame(const TDoorStationState &state, const QByteArray &payload)
{
    if (payload.size() < 2)
        return Malformed();
    const int frameNo = FromOffsetByte(payload[1]);
    const QByteArray entries = state.Access.HasModule ? state.Access.Cards.FrameEntries(frameNo)
                                                      : QByteArray();
    QByteArray reply(1, state.ParamVer);
    reply.append(OffsetByte(int(entries.size() / 6)));
    reply.append(payload[1]);
    return Reply(reply + entries);
}

bool DeleteCards(TSimAccess &access, const QByteArray &payload)
{
    const auto count = CardCount(payload, 4);
    if (!count)
        return false;
    QList<quint32> cards;
    for (int i = 0; i < *count; ++i) {
        const auto card = CardAt(payload, 2 + i * 4);
        if (!card)
            return false;
        cards.append(*card);
    }
    for (quint32 card : cards)
        access.Cards.Remove(card);
    return true;
}

// All or nothing: a bad entry or too little room refuses the whole batch.
bool AddCards(TSimAccess &access, const QByteArray &payload)
{
    const auto count = CardCount(payload, 6);
    if (!count)
        return false;
    QList<TSimCard> cards;
    QSet<quint32> newCards;
    for (int i = 0; i < *count; ++i) {
        const int offset = 2 + i * 6;
        const auto card = CardAt(payload, offset);
        if (!card)
            return false;
        const quint16 room = quint16((quint8(quint8(payload[offset + 4]) - 0x30) << 8)
                                     | quint8(quint8(payload[offset + 5]) - 0x30));
        cards.append(TSimCard{*card, room});
        if (!access.Cards.Contains(*card))
            newCards.insert(*card);
    }
    if (newCards.size() > access.Cards.FreeSlots())
        return false;
    for (const TSimCard &card : cards)
        access.Cards.Put(card);
    return true;
}

// 00000000 (and the empty marker) leaves the master card unset.
bool SetMasterCard(quint32 &master, const QByteArray &payload)
{
    if (payload.size() < 5)
        return false;
    const auto card = UnpackDigits(QByteArrayView(payload).sliced(1, 4));
    if (!card || *card > NoCard)
        return false;
    master = *card == 0 ? NoCard : *card;
    return true;
}

bool ChangeAccess(TSimAccess &access, const TPcFrame &request)
{
    switch (request.Code) {
    case 0xC2:
        access.Cards.Clear();
        return true;
    case 0xC3:
        return DeleteCards(access, request.Payload);
    case 0xC4:
    case 0xC7:
        return AddCards(access, request.Payload);
    case 0xC5:
        return SetMasterCard(access.MasterAdd, request.Payload);
    case 0xC6:
        return SetMasterCard(access.MasterDel, request.Payload);
    case 0xC9:
        access.PresentedCard = NoCard;
        return true;
    default:
        return false;
    }
}

}

std::optional<TSimAnswer> AnswerAccessCommand(TDoorStationState &state, const TPcFrame &request,
                                              const TSimAnswerOptions &options)
{
    switch (request.Code) {
    case 0xC0:
        return AccessInfo(state);
    case 0xC1:
        return CardFrame(state, request.Payload);
    case 0xC8:
        return Reply(state.ParamVer
                     + PackDigits(state.Access.HasModule ? state.Access.PresentedCard : NoCard, 4));
    case 0xC2:
    case 0xC3:
    case 0xC4:
    case 0xC5:
    case 0xC6:
    case 0xC7:
    case 0xC9: {
        const bool done = !options.FailWrites && state.Access.HasModule
                          && ChangeAccess(state.Access, request);
        return SuccessReply(state, done);
    }
    default:
        return std::nullopt;
    }
}

}
