#pragma once
// "Upload": reading the door station's whole configuration into the device record, step by
// step, each step one or more request-reply exchanges. A step fails with EOperationFailure
// ("APP_UploadFail"; the access summary "APP_CommunicationFailure"); whatever was read
// before stays in the record and in the result, nothing is rolled back.

#include "bus/devicelink.h"
#include "device/devicedata.h"
#include "workbench/operations/operationprogress.h"

#include <QStringList>

#include <optional>

// The progress range of a whole read: 7 steps, then one per name-list entry and two more.
inline constexpr int ReadAllProgressMax = 42;

// What a read of the whole configuration got besides the record's own fields: the tone and
// language lists (the items of the advanced page's two combos) and how far it came.
struct TUploadResult
{
    std::optional<QStringList> Tones;     // read: replace the combo's items
    std::optional<QStringList> Languages; // read: replace the combo's items
    bool ParamsRead = false;      // timings, options and device information
    bool AdvParamsRead = false;   // advanced parameters, unlock codes, counters
    bool AccessRead = false;      // access summary
    bool ProjectNameRead = false;
    bool DeviceNameRead = false;
    bool NameListRead = false;    // the record's name list was replaced
};

// The item a list's combo selects after its items were replaced by count new ones: the
// previous index when it is still an item, otherwise none (-1).
int KeptListIndex(int previous, int count);

// A choice (index and name) from a station's list that the list of count items lacks is no
// choice for that station: it becomes unknown. A choice in the list stays.
void ForgetChoiceOutsideList(qint32 &index, QString &text, int count);

// The single steps; each sets the tip it shows (if any) and fills the record fields named.
// MonTime, WaitTime, TalkTime, UnLockTime, MonSpeak, MonUnLock, UnLockRelay and the device
// information (HDVersion, SoftVersion, Serial, voltages, Model); sets DataChanged.
void ReadParams(TDeviceLink &link, TDevice_VQL27X &device, TOperationProgress &progress);
// The tone texts (list "4") and the language texts (list "5"), indexed from 0.
QStringList ReadToneList(TDeviceLink &link);
QStringList ReadLanguageList(TDeviceLink &link);
// DoorplateMode, ToneSelect, ToneVolume, DateMode, TimeMode, RZ_DCC, WorkingMode, the
// unlock codes, InputMode, RoomTableMode, the three counters, MRAddr and Language; sets
// DataChanged.
void ReadAdvParams(TDeviceLink &link, TDevice_VQL27X &device, TOperationProgress &progress);
// ProjectName / DeviceName (the block name); set DataChanged.
void ReadProjectName(TDeviceLink &link, TDevice_VQL27X &device, TOperationProgress &progress);
void ReadDeviceName(TDeviceLink &link, TDevice_VQL27X &device, TOperationProgress &progress);
// The name list in the layout of the linked device's parameter version, one progress step
// per entry. The tip names the entry being read. The record is not touched.
TNameList ReadNameList(TDeviceLink &link, TOperationProgress &progress);

// The whole read in its order: parameters, tone list, language list, advanced parameters
// (whose tone and language then select items of those lists, and name ToneText and
// LanguageText), access summary
// (UpdateAccessInfo: HaveAccess, CardCount, MCard_Add, MCard_Del), project name, block
// name, name list (SetNameList), with ReadAllProgressMax steps of progress. result is filled
// as the steps succeed, so after a failure it tells what was read; cancelled between steps,
// it ends with "APP_UploadCancelled" and keeps the same. False when no door
// station is linked: nothing is sent and nothing changes.
bool ReadAll(TDeviceLink &link, TDevice_VQL27X &device, TOperationProgress &progress, TUploadResult &result);
