#pragma once
// Whose door station it is: its installer tags (project name and block name). A station
// whose tags are set belongs to that project and block, and files made for another are
// refused before anything is written to it; a station without tags takes any file.

#include "bus/devicelink.h"
#include "device/devicedata.h"
#include "workbench/operations/operationprogress.h"

#include <optional>

// The refusal when the station's tags (stationProject, stationBlock) are set and differ
// from the file's: "CTL_OtherStation" with the station's project and block, then the
// file's. Tags compare without the blanks the station pads them with. None otherwise.
std::optional<EOperationFailure> StationIdentityRefusal(const QString &stationProject, const QString &stationBlock,
                                                        const QString &fileProject, const QString &fileBlock);

// Reads the station's two tags and fails with the refusal above.
void CheckStationIdentity(TDeviceLink &link, const QString &fileProject, const QString &fileBlock,
                          TOperationProgress &progress);
