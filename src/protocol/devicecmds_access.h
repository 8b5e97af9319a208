#pragma once
// Access control (C0 to C9): module state and master cards, stored cards by frame,
// clearing, deleting and writing cards, master cards, and the card reader.

#include "protocol/basedevicecmd.h"
#include "protocol/cardentry.h"
#include "protocol/simplecmds.h"

#include <QString>

#include <array>
#include <vector>

// Cards one command carries at most; further cards are ignored.
inline constexpr int MaxCardsPerCmd = 21;
using TCardTexts = std::array<QString, MaxCardsPerCmd>;

class TDeviceCmd_C0_S : public TParamVerCmdOf<TDeviceCmd_C0_S> {};

// Module presence, card count and the two master cards ("00000000" when unset).
class TDeviceCmd_C0_R : public TDeviceCmdOf<TDeviceCmd_C0_R>
{
public:
    void DoParse() override;

    bool HaveAccess = false;
    qint32 CardCount = 0;
    QString MCard_Add;
    QString MCard_Del;
};

// Asks for one frame of stored cards: frames 0 to 65 hold 15 cards, frame 66 at most 10.
class TDeviceCmd_C1_S : public TDeviceCmdOf<TDeviceCmd_C1_S>
{
public:
    void DoPacking() override;

    qint32 FrameNo = 0;
};

// The cards of one frame: entries 0 to CardCount - 1 of FCardNos and FRoomNos. Empty
// slots are skipped; card bytes that are not packed digits give hexadecimal letters.
class TDeviceCmd_C1_R : public TDeviceCmdOf<TDeviceCmd_C1_R>
{
public:
    void DoParse() override;
    // The stored cards in order, each with its room number as user code.
    std::vector<TCardEntry> Cards() const;

    qint32 FrameNo = 0;
    qint32 CardCount = 0;
    TCardTexts FCardNos;
    TCardTexts FRoomNos;
};

class TDeviceCmd_C2_S : public TParamVerCmdOf<TDeviceCmd_C2_S> {};

// Deletes the listed cards.
class TDeviceCmd_C3_S : public TDeviceCmdOf<TDeviceCmd_C3_S>
{
public:
    void DoPacking() override;
    void AddCard(const QString &cardNo);

    qint32 CardCount = 0;
    TCardTexts FCardNos;
};

// The payload of C4 and C7; a card or room text that is not a number in range throws
// EConvertError.
QByteArray PackCardRooms(char paramVer, qint32 cardCount, const TCardTexts &cardNos, const TCardTexts &roomNos);

// A batch of cards with their room numbers (C4 writes a batch, C7 adds cards). Room
// number 32 goes out as 0 and 0 as 0x99.
template <class Self>
class TCardRoomCmdOf : public TDeviceCmdOf<Self>
{
public:
    void DoPacking() override { this->CmdData = PackCardRooms(this->ParamVer, CardCount, FCardNos, FRoomNos); }
    void AddCard(const QString &cardNo, const QString &roomNo)
    {
        if (CardCount < 0 || CardCount >= MaxCardsPerCmd)
            return;
        FCardNos[CardCount] = cardNo;
        FRoomNos[CardCount] = roomNo;
        ++CardCount;
    }
    void AddCard(const TCardEntry &card) { AddCard(card.CardNo, card.UserCode); }

    qint32 CardCount = 0;
    TCardTexts FCardNos;
    TCardTexts FRoomNos;

protected:
    TCardRoomCmdOf() = default;
};

class TDeviceCmd_C4_S : public TCardRoomCmdOf<TDeviceCmd_C4_S> {};

// Sets the master card for adding cards ("00000000" for none).
class TDeviceCmd_C5_S : public TDeviceCmdOf<TDeviceCmd_C5_S>
{
public:
    void DoPacking() override;

    QString MCard_Add;
};

// Sets the master card for deleting cards.
class TDeviceCmd_C6_S : public TDeviceCmdOf<TDeviceCmd_C6_S>
{
public:
    void DoPacking() override;

    QString MCard_Del;
};

class TDeviceCmd_C7_S : public TCardRoomCmdOf<TDeviceCmd_C7_S> {};

class TDeviceCmd_C8_S : public TParamVerCmdOf<TDeviceCmd_C8_S> {};

// The card last held to the reader; empty when none was read.
class TDeviceCmd_C8_R : public TDeviceCmdOf<TDeviceCmd_C8_R>
{
public:
    void DoParse() override;

    QString CardNo;
};

class TDeviceCmd_C9_S : public TParamVerCmdOf<TDeviceCmd_C9_S> {};

// Success-code replies ("1" is success).
class TDeviceCmd_C2_R : public TDeviceCmdOf<TDeviceCmd_C2_R, TDeviceCmd_Ret> {};
class TDeviceCmd_C3_R : public TDeviceCmdOf<TDeviceCmd_C3_R, TDeviceCmd_Ret> {};
class TDeviceCmd_C4_R : public TDeviceCmdOf<TDeviceCmd_C4_R, TDeviceCmd_Ret> {};
class TDeviceCmd_C5_R : public TDeviceCmdOf<TDeviceCmd_C5_R, TDeviceCmd_Ret> {};
class TDeviceCmd_C6_R : public TDeviceCmdOf<TDeviceCmd_C6_R, TDeviceCmd_Ret> {};
class TDeviceCmd_C7_R : public TDeviceCmdOf<TDeviceCmd_C7_R, TDeviceCmd_Ret> {};
class TDeviceCmd_C9_R : public TDeviceCmdOf<TDeviceCmd_C9_R, TDeviceCmd_Ret> {};
