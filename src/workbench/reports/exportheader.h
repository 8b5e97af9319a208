#pragma once
// The header of the diagnose and trace prints: when they were made, and which project and
// device they belong to, so that a page found later in a folder still says where it came
// from. Dates and times are ISO (2026-12-13, 18:20:05) in every language.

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

// The header on one line, for the prints (export files begin with their column captions,
// for the scripts and spreadsheets that read them): "Date: 2026-12-13   Time: 18:20:05   Project: ...".
QString ExportHeaderText(const TExportHeader &header);
