// The configuration tool's entry point: shared state, start-up, message loop.

#include "core/apppath.h"
#include "app/startprogram.h"
#include "app/vqlapplication.h"
#include "i18n/languages.h"
#include "protocol/devicecmdmanager.h"

int main(int argc, char *argv[])
{
    TVqlApplication application(argc, argv);
    SetAppPath(QCoreApplication::applicationDirPath());
    InitLanguageRegistry();
    DeviceCmdManager();

    const TProgramWindows windows = StartProgram();
    return application.exec();
}
