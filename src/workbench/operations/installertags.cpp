#include "workbench/operations/installertags.h"

#include "core/ansicodepage.h"
#include "protocol/devicecmds.h"
#include "workbench/operations/deviceexchange.h"
#include "workbench/operations/operationfailure.h"

#include <optional>

namespace {

void WriteTag(TDeviceLink &link, char paramVer, char frameType, const QString &text)
{
    TDeviceCmd_33_S request;
    request.ParamVer = paramVer;
    request.FrameType = frameType;
    if (frameType == ListType::ProjectName)
        request.ProjectName = text;
    else
        request.DeviceName = text;
    std::optional<quint8> code;
    if (!ExecuteWrite(link, request, &code))
        throw EOperationFailure(QStringLiteral("APP_DownloadFail"), code);
}

} // namespace

QString InstallerTagsRefusal(const QString &projectName, const QString &blockName)
{
    if (TextToAnsi(projectName).size() > InstallerTagMaxBytes)
        return QStringLiteral("APP_ProjectNameTooLong");
    if (TextToAnsi(blockName).size() > InstallerTagMaxBytes)
        return QStringLiteral("APP_BlockNameTooLong");
    return QString();
}

bool DownloadTags(TDeviceLink &link, TDevice_VQL27X &device, const QString &projectName, const QString &blockName)
{
    if (!link.DeviceLinked())
        return false;
    if (const QString refusal = InstallerTagsRefusal(projectName, blockName); !refusal.isEmpty())
        throw EOperationFailure(refusal);
    device.ProjectName = projectName;
    device.DeviceName = blockName;
    // Both tags in the station's version as it was when the download began.
    const char paramVer = link.ParamVer();
    WriteTag(link, paramVer, ListType::ProjectName, device.ProjectName);
    WriteTag(link, paramVer, ListType::DeviceName, device.DeviceName);
    return true;
}

void ClearTags(TDevice_VQL27X &device)
{
    device.ProjectName.clear();
    device.DeviceName.clear();
}
