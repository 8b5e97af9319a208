#include "workbench/operations/roomtabledownload.h"

#include "protocol/devicecmds.h"
#include "protocol/encodings.h"
#include "workbench/operations/deviceexchange.h"
#include "workbench/operations/namelistrecord.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/valuerefusal.h"

#include <algorithm>
#include <optional>

namespace {

[[noreturn]] void Fail(std::optional<quint8> code = std::nullopt)
{
    throw EOperationFailure(QStringLiteral("APP_DownloadFail"), code);
}

void Write(TDeviceLink &link, TBaseDeviceCmd &request)
{
    std::optional<quint8> code;
    if (!ExecuteWrite(link, request, &code))
        Fail(code);
}

// The command carries the default version "0": the clearing has no record layout.
void ClearDeviceNameList(TDeviceLink &link)
{
    TDeviceCmd_35_S request;
    request.TimeOutLen = NameListWriteTimeOutMs;
    Write(link, request);
}

void WriteNameEntry(TDeviceLink &link, char paramVer, int number, const TNameListItem &entry, bool mirrorName)
{
    TDeviceCmd_33_S request;
    request.ParamVer = paramVer;
    request.FrameType = ListType::NameList;
    request.NameListAddr = number;
    request.TimeOutLen = NameListWriteTimeOutMs;
    try {
        request.NameStr = NameListRecord::Encode(entry, request.ParamVer, mirrorName);
    } catch (const EConvertError &) {
        Fail(); // a number without a wire form (negative)
    }
    Write(link, request);
}

// Clears the device's list and writes every entry with a name (see DownloadNameList).
int ClearAndWriteNames(TDeviceLink &link, char paramVer, const TNameList &names, bool mirrorNames,
                       TOperationProgress &progress)
{
    ClearDeviceNameList(link);
    progress.Step();
    int unnamed = 0;
    TStationHolds holds{0, int(std::count_if(names.cbegin(), names.cend(), [](const TNameListItem &entry) {
                            return !entry.OwnerName.isEmpty();
                        }))};
    for (const TNameListItem &entry : names) {
        if (entry.OwnerName.isEmpty()) {
            ++unnamed;
        } else {
            // Stopped between two entries: the device keeps those written.
            StopWhenCancelled(progress, EOperationFailure::AfterClear(QStringLiteral("APP_RoomTableCancelled"), holds),
                              u"APP_ConfirmStopNames");
            try {
                WriteNameEntry(link, paramVer, holds.Written + 1, entry, mirrorNames);
            } catch (const EOperationFailure &failure) {
                throw EOperationFailure::AfterClear(QStringLiteral("APP_RoomTableFailed"), holds, failure.Code());
            }
            ++holds.Written;
        }
        progress.Step();
    }
    progress.Step();
    return unnamed;
}

} // namespace

int DownloadNameList(TDeviceLink &link, const TNameList &names, bool mirrorNames, TOperationProgress &progress,
                     TSafetyCopy safety)
{
    progress.SetRange(0, RoomTableProgressMax);
    progress.Step();
    if (!link.DeviceLinked())
        Fail();
    // The record layout is the station's: taken once, so that a moment without the link
    // (the version unknown) cannot change it halfway.
    const char paramVer = link.ParamVer();
    // Every entry must fit its record before the station's list is cleared: a refusal
    // half-way would leave the station without names.
    if (std::optional<EOperationFailure> refusal = ValuesRefusal(RefusedNameListEntries(names, paramVer)))
        throw *refusal;
    const QString copy = safety == TSafetyCopy::Make ? SaveRoomTableSafetyCopy(link, progress) : QString();
    int unnamed = 0;
    NamingSafetyCopy(copy, true, [&] { unnamed = ClearAndWriteNames(link, paramVer, names, mirrorNames, progress); });
    return unnamed;
}

int FirstEntryWithoutTarget(const TNameList &names)
{
    for (size_t i = 0; i < names.size(); ++i) {
        const TNameListItem &entry = names[i];
        if (!entry.OwnerName.isEmpty() && entry.UserCode.trimmed().isEmpty() && entry.RoomAddr == 0)
            return int(i);
    }
    return -1;
}
