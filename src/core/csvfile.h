#pragma once
// The CSV files the tool reads and writes for spreadsheets (the room table, card lists):
// UTF-8 with a byte-order mark written and accepted, a header row, CR LF after each line.
// A reader takes commas or semicolons between the values (semicolons when the first line
// holds one, as spreadsheets in many languages write them), CR LF, LF or CR alone between
// the lines, and values in double quotes that hold separators, doubled quotes and line
// breaks. Blanks before an opening quote are dropped. What a value means (its blanks, the
// apostrophe of a neutralised cell) is the caller's: see ImportedCellText.

#include "core/spreadsheetcell.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One value as the reader splits it: its text, and whether it began with a quote.
struct TCsvCell
{
    QString Text;
    bool Quoted = false;
};

// One record: its values and the line of the file it begins on (the first line is 1).
struct TCsvRecord
{
    QList<TCsvCell> Cells;
    int Line = 0;
};

// The records of a file in file order, the header first; none for an empty file.
QList<TCsvRecord> ReadCsv(const QByteArray &file);

// Whether every value of the record holds nothing but blanks and control characters.
bool IsBlankRecord(const TCsvRecord &record);

// The file of the given lines of values (each written with CsvLine: neutralised, quoted
// where needed), separated as the user's locale wants them (CsvSeparator) unless told.
QByteArray WriteCsv(const QList<QStringList> &lines, QChar separator = CsvSeparator());
