#pragma once
// "Download Room Table": the device's name list cleared (command 35) and written again from
// the record's name list (command 33, frame type "3"), entry by entry in the layout of the
// linked device's parameter version.

#include "bus/devicelink.h"
#include "device/devicedata.h"
#include "workbench/operations/operationprogress.h"
#include "workbench/operations/safetycopy.h"

// The progress range of a room-table download.
inline constexpr int RoomTableProgressMax = 33;
// Clearing and writing one entry take longer than the default time-out.
inline constexpr int NameListWriteTimeOutMs = 5000;

// Sets the progress range and counts the caller's taking of the table as its first step,
// then (with safety Make) saves the station's room table as a safety copy
// (SaveRoomTableSafetyCopy: when that fails nothing is cleared), then clears the device's
// list, then writes every entry with a name, numbered 1, 2, ...
// without gaps in list order (entries without a name are skipped and take no number).
// Returns how many entries were skipped for having no name.
// mirrorNames: the names go out in reverse order (16-bit layout only). Fails with
// "APP_DownloadFail": without a linked door station before anything is sent; with
// "APP_ValuesRefused" before the clearing when an entry with a name holds a field its
// record cannot carry (each such field named with its row); when the clearing fails,
// before any entry. When entry k fails it ends with "APP_RoomTableFailed" (k-1 entries
// written, entries named). Cancelled between entries, it ends with
// "APP_RoomTableCancelled" (entries written, entries named). Both tell Holds(); every
// failure and cancel after the safety copy names it.
int DownloadNameList(TDeviceLink &link, const TNameList &names, bool mirrorNames, TOperationProgress &progress,
                     TSafetyCopy safety);

// The index of the first entry that would be sent (it has a name) with neither a user code
// nor an address: the door station could not call it. -1 when every such entry has one.
int FirstEntryWithoutTarget(const TNameList &names);
