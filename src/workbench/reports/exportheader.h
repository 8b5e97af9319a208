#pragma once
// The header of the diagnose and trace exports and prints: when they were made, and which
// project and device they belong to, so that a file found later on a laptop still says
// where it came from. Dates and times are ISO (2026-12-13, 18:20:05) in every language.

#include "device/devicedata.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

struct TExportHeader
{
    QDateTime When;
    QString Project;
    QString Device;
};

TExportHeader ExportHeaderOf(const TDevice_VQL27X &device, const QDateTime &when = QDateTime::currentDateTime());

// The lines above a text export's column captions: the title, then "Date", "Time",
// "Project" and "Device" each followed by its value in the next cell, then an empty line.
// join separates the cells (TabSeparatedLine, CommaSeparatedLine).
QStringList ExportHeaderLines(const QString &title, const TExportHeader &header,
                              QString (*join)(const QStringList &));

// The same on one line, for the prints: "Date: 2026-12-13   Time: 18:20:05   Project: ...".
QString ExportHeaderText(const TExportHeader &header);
