#include "workbench/operations/projectdownload.h"

#include "i18n/textcatalogue.h"
#include "workbench/operations/installertags.h"
#include "workbench/operations/parameterdownload.h"
#include "workbench/operations/readall.h"
#include "workbench/operations/roomtabledownload.h"
#include "workbench/operations/valuerefusal.h"

std::optional<TProjectPart> ProjectPartNamed(QStringView word)
{
    if (word == u"params")
        return TProjectPart::Params;
    if (word == u"advanced")
        return TProjectPart::AdvParams;
    if (word == u"tags")
        return TProjectPart::Tags;
    if (word == u"roomtable")
        return TProjectPart::RoomTable;
    return std::nullopt;
}

std::optional<EOperationFailure> ProjectDownloadRefusal(const TDevice_VQL27X &device, TProjectParts parts,
                                                        char paramVer)
{
    // What cannot be sent is named at once, whatever page it belongs to: first the values
    // not known, then those outside their rules.
    QStringList unknown;
    QStringList refused;
    if (parts.testFlag(TProjectPart::Params)) {
        unknown += UnknownParams(device);
        refused += RefusedValues(device, TValueGroup::Params, paramVer);
    }
    if (parts.testFlag(TProjectPart::AdvParams)) {
        unknown += UnknownAdvParams(device, paramVer);
        refused += RefusedValues(device, TValueGroup::AdvParams, paramVer);
    }
    if (parts.testFlag(TProjectPart::RoomTable))
        refused += RefusedNameListEntries(device.NameList, paramVer);
    if (std::optional<EOperationFailure> refusal = UnknownValuesRefusal(unknown))
        return refusal;
    if (std::optional<EOperationFailure> refusal = ValuesRefusal(refused))
        return refusal;
    if (parts.testFlag(TProjectPart::AdvParams))
        if (std::optional<EOperationFailure> refusal = AdvParamsRefusal(device, paramVer))
            return refusal;
    if (parts.testFlag(TProjectPart::Tags))
        if (const QString key = InstallerTagsRefusal(device.ProjectName, device.DeviceName); !key.isEmpty())
            return EOperationFailure(key);
    return std::nullopt;
}

void DownloadProject(TDeviceLink &link, TDevice_VQL27X &device, TProjectParts parts, TOperationProgress &progress,
                     TSafetyCopy safety)
{
    if (!link.DeviceLinked())
        throw EOperationFailure(QStringLiteral("APP_DeviceOnlineError"));
    const char paramVer = link.ParamVer();
    if (std::optional<EOperationFailure> refusal = ProjectDownloadRefusal(device, parts, paramVer))
        throw *refusal;
    progress.SetTip(Text(u"APP_Downloading"));
    if (parts.testFlag(TProjectPart::AdvParams)) {
        // The file's choices are indexes into lists only the station knows.
        ForgetChoiceOutsideList(device.ToneSelect, device.ToneText, int(ReadToneList(link).size()));
        ForgetChoiceOutsideList(device.Language, device.LanguageText, int(ReadLanguageList(link).size()));
        if (std::optional<EOperationFailure> refusal = AdvParamsRefusal(device, paramVer))
            throw *refusal;
    }
    // Each download below checks the link itself: a station gone since is no success.
    const auto linked = [](bool sent) {
        if (!sent)
            throw EOperationFailure(QStringLiteral("APP_DeviceOnlineError"));
    };
    if (parts.testFlag(TProjectPart::Params))
        linked(DownloadParams(link, device));
    if (parts.testFlag(TProjectPart::AdvParams))
        linked(DownloadAdvParams(link, device));
    if (parts.testFlag(TProjectPart::Tags))
        linked(DownloadTags(link, device, device.ProjectName, device.DeviceName));
    if (parts.testFlag(TProjectPart::RoomTable))
        DownloadNameList(link, device.NameList, false, progress, safety);
}
