// The workbench frame: comparing what the pages hold with the linked door station.

#include "frame/workbenchframe.h"

#include "dialogs/compareform.h"
#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"
#include "workbench/operations/stationcompare.h"
#include "workbench/operationscope.h"

void TWorkbenchFrame::CompareWithDevice()
{
    if (!Link().DeviceLinked())
        ShowErrorAndAbort(Text(u"APP_DeviceOnlineError"));
    // What a download would send: the pages' values, as Save takes them.
    TakeAllPages();
    const TDifferences differences = RunDeviceOperation(
        *this, [this] { return CompareStationWithProject(Link(), FDevice, AllProjectParts, Progress()); });
    TCompareForm form(window());
    form.SetDifferences(differences);
    form.exec();
}
