#pragma once
// What a device record is called where the program names it for the user: the name a file
// dialog suggests, and the project and device written into the headers of the exports and
// prints.

#include "device/devicedata.h"

#include <QDate>
#include <QString>

// The installer's project name; else the project file's name without its folder and
// extension; else empty.
QString ProjectTitle(const TDevice_VQL27X &device);
// The installer's device name and the station's model, as far as known ("Block A, VQL27X-1").
QString DeviceTitle(const TDevice_VQL27X &device);

// A file name for the record: the project's and device's names ("Sunset - Block A"), else
// the project file's name, else the model, else "VQL27X"; then the date ("2026-12-13") when
// date is valid, then "." and suffix. Characters no file system takes become blanks.
QString SuggestedFileName(const TDevice_VQL27X &device, const QString &suffix, const QDate &date = QDate());
