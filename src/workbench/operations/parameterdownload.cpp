#include "workbench/operations/parameterdownload.h"

#include "protocol/devicecmds.h"
#include "protocol/encodings.h"
#include "workbench/operations/deviceexchange.h"
#include "workbench/operations/operationfailure.h"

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

std::optional<EOperationFailure> UnknownValuesRefusal(const QStringList &unknown)
{
    if (unknown.isEmpty())
        return std::nullopt;
    return EOperationFailure(QStringLiteral("APP_ValuesUnknown"), unknown);
}

// The caption keys of the values command 30, or command 40 in paramVer, would carry that
// device does not know, in the order of the pages.
QStringList UnknownParams(const TDevice_VQL27X &device)
{
    QStringList unknown;
    NoteUnknown(unknown, IsKnown(device.MonSpeak), u"Label_PMonSpeak");
    NoteUnknown(unknown, IsKnown(device.MonUnLock), u"Label_PMonUnlock");
    NoteUnknown(unknown, IsKnown(device.UnLockRelay), u"Label_PUnLockRelay");
    return unknown;
}

QStringList UnknownAdvParams(const TDevice_VQL27X &device, char paramVer)
{
    QStringList unknown;
    NoteUnknown(unknown, IsKnown(device.DoorplateMode), u"Label_PDoorplateMode");
    NoteUnknown(unknown, IsKnown(device.ToneSelect), u"Label_PToneSelect");
    NoteUnknown(unknown, IsKnown(device.ToneVolume), u"Label_PToneVolume");
    NoteUnknown(unknown, IsKnown(device.DateMode), u"Label_PDateMode");
    NoteUnknown(unknown, IsKnown(device.TimeMode), u"Label_PTimeMode");
    NoteUnknown(unknown, IsKnown(device.RZ_DCC), u"Label_PRZ_DCC");
    NoteUnknown(unknown, IsKnown(device.WorkingMode), u"Label_PWorkingMode");
    NoteUnknown(unknown, !device.Unlockcode1.isEmpty(), u"Label_PUnlockCode1");
    NoteUnknown(unknown, !device.Unlockcode2.isEmpty(), u"Label_PUnlockCode2");
    NoteUnknown(unknown, !device.InputMode.isEmpty(), u"Label_PInputMode");
    NoteUnknown(unknown, IsKnown(device.RoomTableMode), u"Label_PRoomTableMode");
    if (paramVer > '0')
        NoteUnknown(unknown, IsKnown(device.Language), u"Label_PLanguage");
    return unknown;
}

} // namespace

std::optional<EOperationFailure> ParamsRefusal(const TDevice_VQL27X &device)
{
    return UnknownValuesRefusal(UnknownParams(device));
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
