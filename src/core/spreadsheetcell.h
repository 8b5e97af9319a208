#pragma once
// Cells of the delimited text files the tool writes for spreadsheets (CSV and TAB-separated
// exports), and how its own CSV readers take them back.
//
// A spreadsheet runs a cell that begins with '=', '+', '-' or '@' (or a TAB or CR before
// them) as a formula. Such a cell is written with a leading apostrophe, the spreadsheets'
// own mark for "text as typed", and read back without it, so a name from a station or a
// file is never run and an export imports as it was. A plain number ("-5", "+1.25") runs
// nothing and is written as it is, so numeric columns stay numbers. A text that begins with
// apostrophes before such a cell gets one more, so that reading back removes exactly the
// one the writer added.

#include <QLocale>
#include <QString>
#include <QStringList>

// The cell as written: with a leading apostrophe when a spreadsheet would run it.
QString NeutralisedCell(const QString &text);
// The text of a cell as written by NeutralisedCell (any other text stays as it is).
QString CellText(const QString &cell);

// The text a CSV reader takes from a cell: without the blanks and control characters at its
// end, and at its start as well unless the cell was in double quotes (quotes are how a file
// says that leading blanks belong to the text, and CsvCell quotes such a text), then without
// the writer's apostrophe. The length of this text is what a column's size is checked
// against, and this text is what is stored.
QString ImportedCellText(const QString &cell, bool quoted = false);
// Whether a cell holds nothing but blanks and control characters.
bool IsBlankCell(const QString &cell);

// One comma-separated value: neutralised, and in double quotes (quotes doubled) when it holds
// a comma, a semicolon, a quote or a line break, or begins or ends with a blank.
QString CsvCell(const QString &text);
// What separates the values of a CSV file the tool writes for spreadsheets: ';' where the
// locale writes decimal numbers with a comma (a spreadsheet there reads ',' as the decimal
// sign and puts a whole line into one cell), ',' elsewhere. The readers take both.
QChar CsvSeparatorFor(const QLocale &locale);
// The separator for the user's locale (QLocale()).
QChar CsvSeparator();
// A line of separated values (comma unless told).
QString CsvLine(const QStringList &texts, QChar separator = u',');
// A line of TAB-separated values, each neutralised.
QString TabSeparatedCells(const QStringList &texts);
