#pragma once
// The door station's card memory: 1000 slots read back frame by frame. A slot is empty
// (never used since the last clear), deleted, or holds a card with its room value.

#include <QList>
#include <QtGlobal>

#include <vector>

namespace DoorSim {

struct TSimCard
{
    quint32 CardNo = 0;
    quint16 Room = 0; // the 16-bit room value as on the wire (room 32 is 0, room 0 is 0x99)
    bool operator==(const TSimCard &) const = default;
};

class TSimCardStore
{
public:
    static constexpr int Capacity = 1000;
    static constexpr int CardsPerFrame = 15;
    static constexpr int LastFrame = 66; // holds the last 10 slots

    TSimCardStore();

    int Count() const;
    int FreeSlots() const { return Capacity - Count(); }
    bool Contains(quint32 cardNo) const;
    // A stored card gets the new room; a new card takes the first free slot.
    // False when the memory is full.
    bool Put(const TSimCard &card);
    bool Remove(quint32 cardNo);
    void Clear();
    // Stored cards in slot order.
    QList<TSimCard> Cards() const;
    // The C1 entries of one frame: 6 bytes per slot (card number, room; an empty slot
    // reads 16777215 with room FF FF, a deleted one 16777215 with room FF FE).
    QByteArray FrameEntries(int frameNo) const;

private:
    enum class ESlot : quint8 { Empty, Deleted, Used };
    struct TSlot
    {
        ESlot State = ESlot::Empty;
        TSimCard Card;
    };
    int IndexOf(quint32 cardNo) const;

    std::vector<TSlot> FSlots;
};

}
