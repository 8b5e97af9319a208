#pragma once
// The checks a card must pass before it goes to the door station: an 8-digit number below
// 16777215 (the device's empty-slot marker) and a user code "00" to "32"; and a list for
// the device holds at most its capacity of 1000 cards.

#include "device/devicedata.h"

#include <QString>
#include <QStringList>

#include <optional>

inline constexpr int DeviceCardCapacity = 1000;

// The catalogue key of the first check cardNo fails (empty, not 8 characters, not only
// digits, not below "16777215"); empty when it passes.
QString CardNoErrorKey(const QString &cardNo);

// "00" to "32".
bool IsUserCode(const QString &userCode);

// Why a card list cannot go to the device: the key of the first failing check and the row
// (from 1) of the card concerned, 0 when the list as a whole is refused.
struct TCardListProblem
{
    QString Key;
    int Row = 0;
    QString Detail; // a line after the message: the master card concerned

    // The lines after the message in the current language: the detail and the row, where
    // there are.
    QStringList Lines() const;
    // The message in the current language, with its lines.
    QString Text() const;
};

// A master card that names a card: neither empty nor the device's "00000000" for none.
bool IsMasterCardSet(const QString &cardNo);

// The first problem of cards for the device: too many cards, a master card given that is no
// card number, then each card in order (its number, its user code, a number already in an
// earlier row, a number one of the master cards has).
std::optional<TCardListProblem> CheckCardsForDevice(const TCardList &cards, const QString &addMaster = {},
                                                    const QString &deleteMaster = {});
