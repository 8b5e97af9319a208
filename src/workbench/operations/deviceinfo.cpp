#include "workbench/operations/deviceinfo.h"

#include "workbench/operations/deviceexchange.h"
#include "workbench/operations/operationfailure.h"

void ReadDeviceInfo(TDeviceLink &link, TDevice_VQL27X &device)
{
    TDeviceCmd_31_S request;
    const std::unique_ptr<TDeviceCmd_31_R> reply = ReadFor<TDeviceCmd_31_R>(link, request);
    if (!reply)
        throw EOperationFailure(QStringLiteral("APP_UploadFail"));
    TakeDeviceInfo(*reply, device);
}

void TakeDeviceInfo(const TDeviceCmd_31_R &reply, TDevice_VQL27X &device)
{
    device.HDVersion = reply.HDVersion;
    device.SoftVersion = reply.SoftVersion;
    device.Serial = reply.Serial;
    device.WorkVoltage = reply.WorkVoltage;
    device.StandbyVoltage = reply.StandbyVoltage;
    device.Model = reply.Modal;
}

std::unique_ptr<TDeviceCmd_C0_R> ReadAccessInfo(TDeviceLink &link)
{
    TDeviceCmd_C0_S request;
    std::unique_ptr<TDeviceCmd_C0_R> reply = ReadFor<TDeviceCmd_C0_R>(link, request);
    if (!reply)
        throw EOperationFailure(QStringLiteral("APP_CommunicationFailure"));
    return reply;
}

void UpdateAccessInfo(TDeviceLink &link, TDevice_VQL27X &device)
{
    const std::unique_ptr<TDeviceCmd_C0_R> info = ReadAccessInfo(link);
    device.HaveAccess = info->HaveAccess;
    device.CardCount = info->CardCount;
    device.MCard_Add = info->MCard_Add;
    device.MCard_Del = info->MCard_Del;
}

void RereadAccessInfo(TDeviceLink &link, TDevice_VQL27X &device)
{
    if (!link.DeviceLinked()) {
        device.CardCount = UnknownCardCount;
        return;
    }
    try {
        UpdateAccessInfo(link, device);
    } catch (const EOperationFailure &) {
        device.CardCount = UnknownCardCount;
    }
}
