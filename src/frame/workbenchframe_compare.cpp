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
    const TDifferences differences =
        AwaitDeviceOperation(
            *this, [this, project = FDevice] { return CompareStationWithProject(Link(), project, AllProjectParts, Progress()); })
            .Take(QStringLiteral("APP_CompareCancelled"));
    TCompareForm form(window());
    form.SetDifferences(differences);
    form.exec();
}
