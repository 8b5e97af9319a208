#pragma once
// Writing the parameter page (command 30) and the advanced page (command 40) to the door
// station from the device record; success is the device's acknowledgement. Both return
// false, sending nothing, when no door station is linked; they fail with EOperationFailure
// ("APP_DownloadFail", or the key of a refused value) otherwise. A value the record does
// not know (UnknownValue, an empty code) is never sent: the download fails with
// "APP_ValuesUnknown" naming every such value by its control's caption key, before
// anything goes out; nor is a value outside what the station's value table allows:
// "APP_ValuesRefused" lists each with what is allowed.

#include "bus/devicelink.h"
#include "device/devicedata.h"
#include "workbench/operations/operationfailure.h"

#include <QStringList>

#include <optional>

// Command 30 with MonTime, WaitTime, TalkTime, UnLockTime, MonSpeak, MonUnLock and
// UnLockRelay, parameter version "0".
bool DownloadParams(TDeviceLink &link, const TDevice_VQL27X &device);

// The refusal for device's parameters (unknown values), or none when they can be sent.
std::optional<EOperationFailure> ParamsRefusal(const TDevice_VQL27X &device);

// The caption keys of the values command 30, or command 40 in paramVer, would carry that
// device does not know, in the order of the pages.
QStringList UnknownParams(const TDevice_VQL27X &device);
QStringList UnknownAdvParams(const TDevice_VQL27X &device, char paramVer);
// "APP_ValuesUnknown" naming the caption keys unknown, or none when it is empty.
std::optional<EOperationFailure> UnknownValuesRefusal(const QStringList &unknown);

// Command 40 with the advanced modes, the unlock codes, the input mode, the room-table mode
// and (above version "0") the language, in the linked device's parameter version, and the
// PC's clock at packing time. The texts travel without separators, so a wrong length would
// shift every later field: refused unless Unlockcode1 and Unlockcode2 are 4 bytes and
// InputMode 8 ("APP_UnlockCode1Invalid", "APP_UnlockCode2Invalid", "APP_InputModeInvalid").
bool DownloadAdvParams(TDeviceLink &link, const TDevice_VQL27X &device);

// The refusal for device's advanced values sent with paramVer (unknown values first), or
// none when they can be sent. For pages that want to check before they start.
std::optional<EOperationFailure> AdvParamsRefusal(const TDevice_VQL27X &device, char paramVer);
