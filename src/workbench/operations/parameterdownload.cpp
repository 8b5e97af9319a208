#include "workbench/operations/parameterdownload.h"

#include "protocol/devicecmds.h"
#include "protocol/encodings.h"
#include "workbench/operations/deviceexchange.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/valuerefusal.h"

#include <QStringList>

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

// Adds key to unknown unless the value is known.
void NoteUnknown(QStringList &unknown, bool known, const char16_t *key)
{
    if (!known)
        unknown.append(QString::fromUtf16(key));
}

// The caption keys of group's values device does not know, in the order of the value table.
QStringList UnknownValues(const TDevice_VQL27X &device, TValueGroup group, char paramVer)
{
    QStringList unknown;
    for (const TStationValue &value : StationValues())
        if (value.Group == group && value.SentTo(paramVer))
            NoteUnknown(unknown, device.*value.Field != UnknownValue, value.CaptionKey);
    return unknown;
}

} // namespace

std::optional<EOperationFailure> UnknownValuesRefusal(const QStringList &unknown)
{
    if (unknown.isEmpty())
        return std::nullopt;
    return EOperationFailure(QStringLiteral("APP_ValuesUnknown"), unknown);
}

QStringList UnknownParams(const TDevice_VQL27X &device)
{
    return UnknownValues(device, TValueGroup::Params, '0');
}

QStringList UnknownAdvParams(const TDevice_VQL27X &device, char paramVer)
{
    QStringList unknown = UnknownValues(device, TValueGroup::AdvParams, paramVer);
    NoteUnknown(unknown, !device.Unlockcode1.isEmpty(), u"Label_PUnlockCode1");
    NoteUnknown(unknown, !device.Unlockcode2.isEmpty(), u"Label_PUnlockCode2");
    NoteUnknown(unknown, !device.InputMode.isEmpty(), u"Label_PInputMode");
    return unknown;
}

std::optional<EOperationFailure> ParamsRefusal(const TDevice_VQL27X &device)
{
    if (std::optional<EOperationFailure> refusal = UnknownValuesRefusal(UnknownParams(device)))
        return refusal;
    return ValuesRefusal(RefusedValues(device, TValueGroup::Params, '0'));
}

bool DownloadParams(TDeviceLink &link, const TDevice_VQL27X &device)
{
    if (!link.DeviceLinked())
        return false;
    if (const std::optional<EOperationFailure> refusal = ParamsRefusal(device))
        throw *refusal;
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

std::optional<EOperationFailure> AdvParamsRefusal(const TDevice_VQL27X &device, char paramVer)
{
    if (std::optional<EOperationFailure> refusal = UnknownValuesRefusal(UnknownAdvParams(device, paramVer)))
        return refusal;
    if (std::optional<EOperationFailure> refusal = ValuesRefusal(RefusedValues(device, TValueGroup::AdvParams, paramVer)))
        return refusal;
    if (device.Unlockcode1.size() != UnlockCodeBytes)
        return EOperationFailure(QStringLiteral("APP_UnlockCode1Invalid"));
    if (device.Unlockcode2.size() != UnlockCodeBytes)
        return EOperationFailure(QStringLiteral("APP_UnlockCode2Invalid"));
    if (device.InputMode.size() != InputModeBytes)
        return EOperationFailure(QStringLiteral("APP_InputModeInvalid"));
    return std::nullopt;
}

bool DownloadAdvParams(TDeviceLink &link, const TDevice_VQL27X &device)
{
    if (!link.DeviceLinked())
        return false;
    const char paramVer = link.ParamVer();
    if (const std::optional<EOperationFailure> refusal = AdvParamsRefusal(device, paramVer))
        throw *refusal;
    TDeviceCmd_40_S request;
    request.ParamVer = paramVer;
    request.DoorplateMode = device.DoorplateMode;
    request.ToneSelect = device.ToneSelect;
    request.ToneVolume = device.ToneVolume;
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
