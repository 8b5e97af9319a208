// The workbench frame: new device, the device project file (open, save, save as), and a
// card file opened from outside.

#include "frame/workbenchframe.h"

#include "shell/messagehelpers.h"
#include "shell/openfilename.h"
#include "shell/savefilename.h"
#include "shell/silentabort.h"
#include "device/devicefileerror.h"
#include "device/xmlelement.h"
#include "i18n/textcatalogue.h"
#include "workbench/documentnames.h"
#include "workbench/pages/access/accesspage.h"
#include "workbench/pages/info/infopage.h"
#include "workbench/workbenchhost.h"

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

namespace {

const QString OpenDialogFilter = QStringLiteral("Device File(*.ddx);;All File(*.*)");
const QString SaveDialogFilter = QStringLiteral("Device File(*.ddx)");
const QString DeviceFileExtension = QStringLiteral("ddx");

QString FullPath(const QString &fileName)
{
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

// The file readers take a missing file for an empty one; a file named from outside the
// Open dialogs (command line, recent files) may have gone. Reading it gives the message a
// file that cannot be opened gets.
void RequireFile(const QString &fileName)
{
    if (QFileInfo(fileName).isFile())
        return;
    try {
        ReadXmlFile(fileName);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
}

} // namespace

// After the pages show the project, it is unchanged again: showing it marked no change
// of the user's.
void TWorkbenchFrame::NewDevice()
{
    FProject.New();
    ShowRecord();
    FHost.SetDocumentTitle(Text(u"APP_UnNamed"));
    FProject.MarkUnchanged();
}

void TWorkbenchFrame::LoadFromFile()
{
    const QString fileName =
        AskOpenFileName(window(), TFileKind::Project, Text(u"Title_OpenProject"), OpenDialogFilter);
    if (fileName.isEmpty())
        return;
    OpenDeviceFile(fileName);
}

void TWorkbenchFrame::OpenDeviceFile(const QString &fileName)
{
    try {
        FProject.Open(fileName);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
    FInfoPage->ShowDeviceInfo();
    ShowRecord();
    FHost.SetDocumentTitle(FullPath(fileName));
    FProject.MarkUnchanged();
    FHost.ProjectFileUsed(QFileInfo(fileName).absoluteFilePath());
}

void TWorkbenchFrame::OpenCardFile(const QString &fileName)
{
    RequireFile(fileName);
    FAccessPage->QuerySaveAccessFile();
    F.WorkPage->setCurrentWidget(FAccessPage);
    if (F.WorkPage->currentWidget() == FAccessPage)
        FAccessPage->OpenCardFile(fileName);
}

void TWorkbenchFrame::Save()
{
    const QString fileName = FProject.FileName();
    if (fileName.isEmpty()) {
        SaveAs();
        return;
    }
    TakeAllPages();
    SaveDeviceTo(fileName);
    FHost.ProjectFileUsed(QFileInfo(fileName).absoluteFilePath());
}

void TWorkbenchFrame::SaveAs()
{
    // A file saved before is offered where it is; a new one under the project's name, as
    // typed on the information page.
    FInfoPage->TakeRecord();
    const QString suggestion = FProject.FileName().isEmpty()
                                   ? SuggestedFileName(FProject.Device(), DeviceFileExtension)
                                   : FProject.FileName();
    const QString fileName = AskSaveFileName(window(), TFileKind::Project, Text(u"Title_SaveProject"),
                                             SaveDialogFilter, DeviceFileExtension, suggestion);
    if (fileName.isEmpty())
        Abort();
    TakeAllPages();
    SaveDeviceTo(fileName);
    FHost.SetDocumentTitle(FullPath(fileName));
    FHost.ProjectFileUsed(QFileInfo(fileName).absoluteFilePath());
}

void TWorkbenchFrame::SaveDeviceTo(const QString &fileName)
{
    try {
        FProject.SaveAs(fileName);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
}
