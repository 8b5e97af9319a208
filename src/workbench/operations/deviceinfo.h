#pragma once
// Reading what the information page shows: the device information (31) and the access
// summary (C0). Each throws EOperationFailure with the specified message key on failure.

#include "bus/devicelink.h"
#include "device/devicedata.h"
#include "protocol/devicecmds.h"

#include <memory>

// Model, versions, serial and voltages of a device-information reply into device.
void TakeDeviceInfo(const TDeviceCmd_31_R &reply, TDevice_VQL27X &device);

// Model, versions, serial and voltages into device. Fails with "APP_UploadFail".
void ReadDeviceInfo(TDeviceLink &link, TDevice_VQL27X &device);

// The access-information reply. Fails with "APP_CommunicationFailure".
std::unique_ptr<TDeviceCmd_C0_R> ReadAccessInfo(TDeviceLink &link);

// Access support, card count and master cards into device (through ReadAccessInfo).
void UpdateAccessInfo(TDeviceLink &link, TDevice_VQL27X &device);

// The card count of a device whose access summary could not be read again.
inline constexpr qint32 UnknownCardCount = -1;

// After the device's cards changed, or may have (an action that failed part-way): the
// access summary read again into device (UpdateAccessInfo). When it cannot be read, the
// card count becomes UnknownCardCount instead of keeping a number the device may no longer
// have; nothing is thrown.
void RereadAccessInfo(TDeviceLink &link, TDevice_VQL27X &device);
