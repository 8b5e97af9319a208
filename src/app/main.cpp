// The configuration tool's entry point: shared state, start-up, message loop.

#include "core/apppath.h"
#include "app/startprogram.h"
#include "app/vqlapplication.h"
#include "i18n/languages.h"
#include "protocol/devicecmdmanager.h"

int main(int argc, char *argv[])
{
    TVqlApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(VQL_APP_ID));
    SetAppPath(QCoreApplication::applicationDirPath());
    InitLanguageRegistry();
    DeviceCmdManager();

    // The one argument the program takes: a project or card file to open (a double click
    // on one in the file manager).
    const QStringList arguments = QCoreApplication::arguments();
    const TProgramWindows windows = StartProgram(arguments.size() > 1 ? arguments.at(1) : QString());
    return application.exec();
}
