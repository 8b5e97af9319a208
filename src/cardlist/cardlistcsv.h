#pragma once
// Card lists as CSV files, for lists kept in spreadsheets: the files the CSV reader takes
// (core/csvfile.h) with a header row naming the columns CardNo and UserCode (in any order;
// the user code may be left out and is then "00"), one card per record; blanks and control
// characters around a value are dropped, a record of nothing else is skipped, and a value
// written with the apostrophe that keeps spreadsheets from running it is read without it.
// Every card read goes through the row checks of the card-file list; a refused record is
// reported by the line it begins on and the others are kept.

#include "device/devicedata.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

// The file has no header row naming the CardNo column: nothing in it can be read.
class ECardCsvUnreadable : public std::runtime_error
{
public:
    ECardCsvUnreadable() : std::runtime_error("not a card list") {}
};

// A card of the file and the line it stands on (the header is line 1).
struct TCsvCard
{
    int Line = 0;
    TCardItem Card;
};

// A line the row checks refused, with the catalogue key of the reason.
struct TCsvRefusal
{
    int Line = 0;
    QString Key;
};

struct TCsvCards
{
    std::vector<TCsvCard> Cards;
    std::vector<TCsvRefusal> Refused;
};

// Whether a file name stands for a CSV file (by its extension).
bool IsCsvFileName(const QString &fileName);

// The cards of a CSV file in file order, checked against the two master cards; the card
// number keeps its last 8 characters, a user code of one digit gets its leading zero.
TCsvCards CardsFromCsv(const QByteArray &file, const QString &masterAdd, const QString &masterDel);

// The cards as a CSV file with the header "CardNo,UserCode".
QByteArray CardsToCsv(const TCardList &cards);
