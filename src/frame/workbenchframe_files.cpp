// The workbench frame: new device, and the device project file (open, save, save as).

#include "frame/workbenchframe.h"

#include "shell/messagehelpers.h"
#include "shell/openfilename.h"
#include "shell/savefilename.h"
#include "shell/silentabort.h"
#include "device/devicefileerror.h"
#include "i18n/textcatalogue.h"
#include "shell/operationgate.h"
#include "workbench/documentnames.h"
#include "workbench/pages/info/infopage.h"
#include "workbench/workbenchhost.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString OpenDialogFilter = QStringLiteral("Device File(*.ddx);;All File(*.*)");
const QString SaveDialogFilter = QStringLiteral("Device File(*.ddx)");
const QString DeviceFileExtension = QStringLiteral("ddx");

QString FullPath(const QString &fileName)
{
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

} // namespace

void TWorkbenchFrame::NewDevice()
{
    FDevice.Init();
    ShowRecord();
    FHost.SetDocumentTitle(Text(u"APP_UnNamed"));
    MarkUnchanged();
}

void TWorkbenchFrame::LoadFromFile()
{
    // A newly linked station waits until the dialog is answered and the file shown.
    const TBusyScope asking;
    const QString fileName =
        AskOpenFileName(window(), TFileKind::Project, Text(u"Title_OpenProject"), OpenDialogFilter);
    if (fileName.isEmpty())
        return;
    try {
        FDevice.LoadFromFile(fileName);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
    FInfoPage->ShowDeviceInfo();
    ShowRecord();
    FHost.SetDocumentTitle(FullPath(fileName));
    MarkUnchanged();
}

void TWorkbenchFrame::Save()
{
    if (FDevice.DeviceFile.isEmpty()) {
        SaveAs();
        return;
    }
    TakeAllPages();
    SaveDeviceTo(FDevice.DeviceFile);
    MarkUnchanged();
}

void TWorkbenchFrame::SaveAs()
{
    // A newly linked station waits until the dialog is answered and the pages are taken.
    const TBusyScope asking;
    // A file saved before is offered where it is; a new one under the project's name, as
    // typed on the information page.
    FInfoPage->TakeRecord();
    const QString suggestion =
        FDevice.DeviceFile.isEmpty() ? SuggestedFileName(FDevice, DeviceFileExtension) : FDevice.DeviceFile;
    const QString fileName = AskSaveFileName(window(), TFileKind::Project, Text(u"Title_SaveProject"),
                                             SaveDialogFilter, DeviceFileExtension, suggestion);
    if (fileName.isEmpty())
        Abort();
    TakeAllPages();
    SaveDeviceTo(fileName);
    FHost.SetDocumentTitle(FullPath(fileName));
    MarkUnchanged();
}

void TWorkbenchFrame::SaveDeviceTo(const QString &fileName)
{
    try {
        FDevice.SaveToFile(fileName);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
}
