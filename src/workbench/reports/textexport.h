#pragma once
// The export files of the Debug and Trace pages: lines of fields, saved as UTF-8 with a
// byte-order mark (so that spreadsheet programs read non-ASCII texts right) and CR LF line
// ends. A failed save keeps the file it was to replace.

#include "settings/programoptions.h"

#include <QString>
#include <QStringList>

class QWidget;

// The fields separated by one TAB each; a field a spreadsheet would run as a formula gets a
// leading apostrophe (NeutralisedCell).
QString TabSeparatedLine(const QStringList &fields);
// The fields separated as the user's locale wants a CSV file (CsvSeparator: ';' where the
// decimal sign is a comma), neutralised and quoted as CsvCell does.
QString CsvSeparatedLine(const QStringList &fields);

// Writes every line followed by CR LF; raises EFileAccessError with the file system's
// message when the file cannot be written.
void SaveExportLines(const QString &path, const QStringList &lines);

// Asks for the file through the save dialog (title, filter, default suffix; opened in the
// kind's last folder with the suggested name) and saves the lines there; false when the
// dialog was cancelled. Says where the file was written; a failed save is shown and ends
// the user's action.
bool ExportLinesAs(QWidget *owner, TFileKind kind, const QString &title, const QString &filter,
                   const QString &suffix, const QString &suggestedName, const QStringList &lines);

// Tells the user where an export was written (the whole path, in the system's notation).
void ShowExportWritten(const QString &fileName);
