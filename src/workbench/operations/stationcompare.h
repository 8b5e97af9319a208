#pragma once
// Comparing a door station with files: a project record with the station's configuration
// (what the downloads write), and a card list with the station's cards. Both read the
// station whole first and write nothing. The window shows the differences before a
// download; the command-line tool's diff and apply print them.

#include "bus/devicelink.h"
#include "device/devicedata.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/operationprogress.h"
#include "workbench/operations/projectdownload.h"

#include <QString>

#include <vector>

// One value the files and the station hold differently.
struct TDifference
{
    // Stable name of the value: its attribute in the project file ("MonTime",
    // "DevProjectName", "NameList.OwnerName"), or of what a card file holds ("Card",
    // "MasterCardAdd"), or "NameList" for a whole room-table row.
    QString Key;
    QString CaptionKey; // catalogue key of its caption
    int Row = 0;        // room-table entry (from 1); 0 for other values
    QString Item;       // the card number of a card; empty for other values
    QString FileValue;  // empty where the file has no such row or card
    QString StationValue; // empty where the station has no such row or card

    bool operator==(const TDifference &) const = default;
};
using TDifferences = std::vector<TDifference>;

// The values of parts that file and station hold differently, in page order: the
// parameters, the advanced parameters (the language above parameter version "0"), the
// tags, then the room table row by row (the file's entries with a name, as the download
// sends them; texts compared without the blanks the station pads them with).
TDifferences CompareProjects(const TDevice_VQL27X &file, const TDevice_VQL27X &station, TProjectParts parts,
                             char paramVer);

// The cards by card number in the file's order, then the station's cards the file lacks;
// a master card only where the file names one.
TDifferences CompareCardLists(const TCardList &fileCards, const QString &fileAdd, const QString &fileDelete,
                              const TDeviceCards &station);

// Reads the whole station (as Upload does) and compares it with file. Fails with
// "APP_DeviceOnlineError" when no door station is linked, and as the read fails.
TDifferences CompareStationWithProject(TDeviceLink &link, const TDevice_VQL27X &file, TProjectParts parts,
                                       TOperationProgress &progress);

// Reads the station's cards and compares them with the file's. Fails with
// "APP_DeviceOnlineError" or "APP_NotSupportAccess", and as the read fails.
TDifferences CompareStationWithCards(TDeviceLink &link, const TCardList &fileCards, const QString &fileAdd,
                                     const QString &fileDelete, TOperationProgress &progress);

// The text of a caption key without the colon a label ends with.
QString CaptionWithoutColon(QStringView key);

// The caption of a difference in the current language: the value's caption, after the
// row ("Room table 3: Name") or the card number where it has one.
QString DifferenceCaption(const TDifference &difference);
