#include "workbench/operations/parameterdownload.h"

#include "protocol/devicecmds.h"
#include "protocol/encodings.h"
#include "workbench/operations/deviceexchange.h"
#include "workbench/operations/operationfailure.h"

#include <optional>

namespace {

constexpr int UnlockCodeBytes = 4;
constexpr int InputModeBytes = 8;

// Sends a packed-on-send write command; a refused packing (a value without a wire form)
// or a missing acknowledgement fails the download.
void Write(TDeviceLink &link, TBaseDeviceCmd &request)
{
    std::optional<quint8> code;
    bool written = false;
    try {
        written = ExecuteWrite(link, request, &code);
    } catch (const EConvertError &) {
        written = false;
    }
    if (!written)
        throw EOperationFailure(QStringLiteral("APP_DownloadFail"), code);
}

} // namespace

bool DownloadParams(TDeviceLink &link, const TDevice_VQL27X &device)
{
    if (!link.DeviceLinked())
        return false;
    TDeviceCmd_30_S request;
    request.ParamVer = '0';
    request.MonTime = device.MonTime;
    request.WaitTime = device.WaitTime;
    request.TalkTime = device.TalkTime;
    request.UnlockTime = device.UnLockTime;
    request.MonSpeak = device.MonSpeak;
    request.MonUnLock = device.MonUnLock;
    request.UnlockRelay = device.UnLockRelay;
    Write(link, request);
    return true;
}

QString AdvParamsRefusal(const TDevice_VQL27X &device, char paramVer)
{
    if (device.Unlockcode1.size() != UnlockCodeBytes)
        return QStringLiteral("APP_UnlockCode1Invalid");
    if (device.Unlockcode2.size() != UnlockCodeBytes)
        return QStringLiteral("APP_UnlockCode2Invalid");
    if (device.InputMode.size() != InputModeBytes)
        return QStringLiteral("APP_InputModeInvalid");
    if (device.ToneSelect < 0)
        return QStringLiteral("APP_ToneUnknown");
    if (paramVer > '0' && device.Language < 0)
        return QStringLiteral("APP_LanguageUnknown");
    return QString();
}

bool DownloadAdvParams(TDeviceLink &link, const TDevice_VQL27X &device)
{
    if (!link.DeviceLinked())
        return false;
    const char paramVer = link.ParamVer();
    if (const QString refusal = AdvParamsRefusal(device, paramVer); !refusal.isEmpty())
        throw EOperationFailure(refusal);
    TDeviceCmd_40_S request;
    request.ParamVer = paramVer;
    request.DoorplateMode = device.DoorplateMode;
    request.ToneSelect = device.ToneSelect;
    request.ToneVoluem = device.ToneVoluem;
    request.DateMode = device.DateMode;
    request.TimeMode = device.TimeMode;
    request.RZ_DCC = device.RZ_DCC;
    request.WorkingMode = device.WorkingMode;
    request.UnlockCode1 = device.Unlockcode1;
    request.UnlockCode2 = device.Unlockcode2;
    request.InputMode = device.InputMode;
    request.RoomTableMode = device.RoomTableMode;
    request.Language = device.Language;
    request.MRAddr = device.MRAddr;
    Write(link, request);
    return true;
}
