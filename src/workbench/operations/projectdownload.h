#pragma once
// Writing a project record to the door station page by page, as the pages' downloads do:
// parameters (30), advanced parameters (40), installer tags (33) and the room table (35,
// 33). Whatever can be refused is refused before the first write.

#include "bus/devicelink.h"
#include "device/devicedata.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/operationprogress.h"
#include "workbench/operations/safetycopy.h"

#include <QFlags>
#include <QStringView>

#include <optional>

enum class TProjectPart : unsigned { Params = 1, AdvParams = 2, Tags = 4, RoomTable = 8 };
Q_DECLARE_FLAGS(TProjectParts, TProjectPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(TProjectParts)
inline constexpr TProjectParts AllProjectParts{TProjectPart::Params, TProjectPart::AdvParams, TProjectPart::Tags,
                                               TProjectPart::RoomTable};

// The part a word names ("params", "advanced", "tags", "roomtable"), or none.
std::optional<TProjectPart> ProjectPartNamed(QStringView word);

// Why parts of device cannot go to a station of parameter version paramVer (the first
// refusal in page order: unknown values, unlock codes and input mode, tag lengths), or none.
std::optional<EOperationFailure> ProjectDownloadRefusal(const TDevice_VQL27X &device, TProjectParts parts,
                                                        char paramVer);

// The downloads of parts in page order: parameters, advanced parameters, tags, room table
// (entries without a name are skipped, as the page skips them). Fails with
// "APP_DeviceOnlineError" when no door station is linked and with the refusal before
// anything is written. With the advanced parameters the station's tone and language lists
// are read first: a choice they lack becomes unknown in device and is refused. A write that
// fails ends the download there ("APP_DownloadFail"); what was written stays written. The
// room table is saved as a safety copy first when safety says so (as DownloadNameList).
void DownloadProject(TDeviceLink &link, TDevice_VQL27X &device, TProjectParts parts, TOperationProgress &progress,
                     TSafetyCopy safety);
