#pragma once
// What the workbench needs from the window that holds it: the link state of the door
// station, the bus thread, and the title. The main window implements it; tests use a fake.

#include <QString>

class TRS485CommThread;

class TWorkbenchHost
{
public:
    virtual ~TWorkbenchHost() = default;

    // A door station of the right model answers on the bus.
    virtual bool DeviceLinked() const = 0;
    // The linked device's parameter-version character, '0' when none is linked.
    virtual char ParamVer() const = 0;
    // The bus thread, or none.
    virtual TRS485CommThread *CommThread() const = 0;
    // Sets the application title and the main window's caption to
    // ApplicationTitle + " - " + documentName.
    virtual void SetDocumentTitle(const QString &documentName) = 0;
};
