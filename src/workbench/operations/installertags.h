#pragma once
// The two installer tags (project name and block name, the record's DeviceName) written to
// the door station with command 33, frame types "0" and "1", as 8-bit text in the device's
// code page.

#include "bus/devicelink.h"
#include "device/devicedata.h"

#include <QString>

// The door station keeps at most this many bytes of each tag.
inline constexpr int InstallerTagMaxBytes = 20;

// The refusal key when a tag does not fit the device ("APP_ProjectNameTooLong",
// "APP_BlockNameTooLong"), or empty.
QString InstallerTagsRefusal(const QString &projectName, const QString &blockName);

// "Download Tags": false, with nothing sent and the record unchanged, when no door station
// is linked. A tag longer than InstallerTagMaxBytes in the code page is refused before
// anything changes. Otherwise the two texts become the record's ProjectName and DeviceName,
// then the project name is written and then the block name; a write that is not
// acknowledged fails with "APP_DownloadFail" (the block name is not sent after a failed
// project name; the record keeps both new texts).
bool DownloadTags(TDeviceLink &link, TDevice_VQL27X &device, const QString &projectName, const QString &blockName);

// "Clear Tags": both tags of the record become empty; nothing is sent.
void ClearTags(TDevice_VQL27X &device);
