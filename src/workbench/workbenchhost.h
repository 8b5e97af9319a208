#pragma once
// What the workbench needs from the window that holds it: the link to the door station and
// the title, and the project files used. The main window implements it; tests use a fake over the in-process link.

#include <QString>

class TDeviceLink;

class TWorkbenchHost
{
public:
    virtual ~TWorkbenchHost() = default;

    // The door station's link: commands, link state and the bus switches.
    virtual TDeviceLink &Link() = 0;
    // Sets the application title and the main window's caption to
    // ApplicationTitle + " - " + documentName.
    virtual void SetDocumentTitle(const QString &documentName) = 0;
    // A project file (absolute path) was opened or saved.
    virtual void ProjectFileUsed(const QString &fileName) { Q_UNUSED(fileName); }
};
