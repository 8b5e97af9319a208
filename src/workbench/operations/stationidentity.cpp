#include "workbench/operations/stationidentity.h"

#include "workbench/operations/operationfailure.h"
#include "workbench/operations/readall.h"

std::optional<EOperationFailure> StationIdentityRefusal(const QString &stationProject, const QString &stationBlock,
                                                        const QString &fileProject, const QString &fileBlock)
{
    const QString project = stationProject.trimmed();
    const QString block = stationBlock.trimmed();
    if (project.isEmpty() && block.isEmpty())
        return std::nullopt;
    if (project == fileProject.trimmed() && block == fileBlock.trimmed())
        return std::nullopt;
    return EOperationFailure::WithValues(QStringLiteral("CTL_OtherStation"),
                                         {project, block, fileProject.trimmed(), fileBlock.trimmed()});
}

void CheckStationIdentity(TDeviceLink &link, const QString &fileProject, const QString &fileBlock,
                          TOperationProgress &progress)
{
    TDevice_VQL27X station;
    ReadProjectName(link, station, progress);
    ReadDeviceName(link, station, progress);
    if (std::optional<EOperationFailure> refusal =
            StationIdentityRefusal(station.ProjectName, station.DeviceName, fileProject, fileBlock))
        throw *refusal;
}
