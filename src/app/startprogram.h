#pragma once
// The start-up sequence once the application object exists and the shared state is set
// up: the settings file, the texts, the title, the splash and the main window.

#include "app/mainform.h"
#include "app/splashform.h"

#include <memory>

struct TProgramWindows
{
    std::unique_ptr<TSplashForm> Splash;
    std::unique_ptr<TMainForm> MainForm;
};

// Creates "Config.xml" when missing, reads it, sets the title, shows the splash, then
// creates and shows the main window. A settings file that cannot be written is reported
// once, after the main window is up; the program goes on with the defaults. Then the
// document given (the program's one argument), if any, opens (TMainForm::OpenDocument).
TProgramWindows StartProgram(const QString &document = {});
