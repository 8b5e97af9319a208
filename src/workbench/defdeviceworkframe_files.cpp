// The workbench frame: new device, and the device project file (open, save, save as).

#include "workbench/defdeviceworkframe.h"

#include "app/messagehelpers.h"
#include "app/silentabort.h"
#include "app/userprompter.h"
#include "device/devicefileerror.h"
#include "i18n/textcatalogue.h"
#include "workbench/workbenchhost.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString OpenDialogTitle = QStringLiteral("Open");
const QString SaveDialogTitle = QStringLiteral("Save");
const QString OpenDialogFilter = QStringLiteral("Device File(*.ddx);;All File(*.*)");
const QString SaveDialogFilter = QStringLiteral("Device File(*.ddx)");
const QString DeviceFileExtension = QStringLiteral("ddx");

QString FullPath(const QString &fileName)
{
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

} // namespace

void TDefDeviceWorkFrame::NewDevice()
{
    FDevice.Init();
    ShowParams();
    ShowAdvParams();
    FHost.SetDocumentTitle(Text(u"APP_UnNamed"));
    FDataChanged = false;
}

void TDefDeviceWorkFrame::LoadFromFile()
{
    const QString fileName = UserPrompter().OpenFileName(window(), OpenDialogTitle, OpenDialogFilter);
    if (fileName.isEmpty())
        return;
    try {
        FDevice.LoadFromFile(fileName);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
    ShowDeviceInfo();
    ShowParams();
    ShowAdvParams();
    FHost.SetDocumentTitle(FullPath(fileName));
    FDataChanged = false;
}

void TDefDeviceWorkFrame::Save()
{
    if (FDevice.DeviceFile.isEmpty()) {
        SaveAs();
        return;
    }
    TakeAll();
    SaveDeviceTo(FDevice.DeviceFile);
    FDataChanged = false;
}

void TDefDeviceWorkFrame::SaveAs()
{
    const QString fileName = UserPrompter().SaveFileName(window(), SaveDialogTitle, SaveDialogFilter,
                                                         DeviceFileExtension, FDevice.DeviceFile);
    if (fileName.isEmpty())
        Abort();
    TakeAll();
    SaveDeviceTo(fileName);
    FHost.SetDocumentTitle(FullPath(fileName));
    FDataChanged = false;
}

void TDefDeviceWorkFrame::SaveDeviceTo(const QString &fileName)
{
    try {
        FDevice.SaveToFile(fileName);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
}
