#pragma once
// The checks a card of the card-file list must pass, shared by the grid, the quick input and
// the CSV import: a card number that is not one of the door station's master cards and that
// the station can store, and a user code from the list "00" to "32".

#include <QString>

// The digits of a card number.
inline constexpr int CardNoDigits = 8;

// A number longer than a card number keeps its last 8 characters (a reader that reports
// more digits, or a typed number with a prefix).
QString LastCardNoDigits(const QString &cardNo);

// The catalogue key of the first check cardNo fails, in this order: empty, equal to a master
// card, not 8 characters, not only digits, not below 16777215; empty when it passes.
QString CardRowErrorKey(const QString &cardNo, const QString &masterAdd, const QString &masterDel);

// Whether a key of CardRowErrorKey ends the whole action (a master card) rather than only
// refusing the row.
bool IsMasterCardRefusal(const QString &key);
