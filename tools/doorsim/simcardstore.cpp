/*
 * Keeps a fixed array of card slots, each empty, deleted or used, and finds cards by a linear
 * search over the used ones. Put reuses the slot of a card number already stored, or else takes
 * the first slot not in use, which may be a deleted one. After removals, slot order therefore
 * differs from insertion order. Remove marks a slot deleted rather than empty so that FrameEntries
 * can report the two states apart; Clear resets every slot to empty.
 */
#include "simcardstore.h"

#include "simwire.h"

#include <algorithm>

namespace DoorSim {

TSimCardStore::TSimCardStore() : FSlots(Capacity) {}

int TSimCardStore::Count() const
{
    return int(std::count_if(FSlots.begin(), FSlots.end(),
                             [](const TSlot &slot) { return slot.State == ESlot::Used; }));
}

int TSimCardStore::IndexOf(quint32 cardNo) const
{
    for (int i = 0; i < Capacity; ++i) {
        if (FSlots[i].State == ESlot::Used && FSlots[i].Card.CardNo == cardNo)
            return i;
    }
    return -1;
}

bool TSimCardStore::Contains(quint32 cardNo) const
{
    return IndexOf(cardNo) >= 0;
}

bool TSimCardStore::Put(const TSimCard &card)
{
    // Looking up the number first keeps each card number in one slot only.
    int index = IndexOf(card.CardNo);
    if (index < 0) {
        const auto free = std::find_if(FSlots.begin(), FSlots.end(),
                                       [](const TSlot &slot) { return slot.State != ESlot::Used; });
        if (free == FSlots.end())
            return false;
        index = int(free - FSlots.begin());
    }
    FSlots[index] = TSlot{ESlot::Used, card};
    return true;
}

bool TSimCardStore::Remove(quint32 cardNo)
{
    const int index = IndexOf(cardNo);
    if (index < 0)
        return false;
    FSlots[index] = TSlot{ESlot::Deleted, {}};
    return true;
}

void TSimCardStore::Clear()
{
    std::fill(FSlots.begin(), FSlots.end(), TSlot());
}

QList<TSimCard> TSimCardStore::Cards() const
{
    QList<TSimCard> cards;
    for (const TSlot &slot : FSlots) {
        if (slot.State == ESlot::Used)
            cards.append(slot.Card);
    }
    return cards;
}

QByteArray TSimCardStore::FrameEntries(int frameNo) const
{
    QByteArray entries;
    if (frameNo < 0 || frameNo > LastFrame)
        return entries;
    // Frame 66 covers slots 990 to 1004, and the cap at Capacity leaves only 10 of them.
    const int first = frameNo * CardsPerFrame;
    const int last = std::min(first + CardsPerFrame, Capacity);
    for (int i = first; i < last; ++i) {
        const TSlot &slot = FSlots[i];
        if (slot.State == ESlot::Used) {
            entries.append(PackDigits(slot.Card.CardNo, 4));
            // The room goes out high byte first, each byte raised by 0x30. Example: room 0x0102
            // gives 0x31, 0x32. A byte above 0xCF wraps modulo 256.
            entries.append(char(quint8((slot.Card.Room >> 8) + 0x30)));
            entries.append(char(quint8((slot.Card.Room & 0xFF) + 0x30)));
        } else {
            entries.append(PackDigits(NoCard, 4));
            entries.append(char(0xFF));
            // Unused slots share the 0xFF first room byte; only the second byte tells a deleted
            // slot (0xFE) from an empty one.
            entries.append(char(slot.State == ESlot::Deleted ? 0xFE : 0xFF));
        }
    }
    return entries;
}

}
