// The configuration tool's entry point: settings, texts, splash, main window, message loop.

#include "app/applicationtitle.h"
#include "app/mainform.h"
#include "app/messagehelpers.h"
#include "app/settings/apppath.h"
#include "app/settings/settings.h"
#include "app/splashform.h"
#include "app/vqlapplication.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "protocol/devicecmdmanager.h"

#include <QTimer>

#include <memory>

int main(int argc, char *argv[])
{
    TVqlApplication application(argc, argv);
    SetAppPath(QCoreApplication::applicationDirPath());
    InitLanguageRegistry();
    DeviceCmdManager();

    // A settings file that cannot be written is reported once the window is up; the
    // program goes on with the defaults.
    QString configError = CreateDefaultConfig();
    const TConfigReading reading = ReadConfig();
    if (configError.isEmpty())
        configError = reading.WriteError;

    SetApplicationTitle(ApplicationTitleFor(Text(u"APP_UnNamed")));
    const auto splash = std::make_unique<TSplashForm>();

    TMainForm mainForm;
    mainForm.show();
    // The bus starts when the window first becomes active; ask for it also where no window
    // manager hands out the focus.
    mainForm.activateWindow();
    if (!configError.isEmpty())
        QTimer::singleShot(0, &mainForm, [configError] { ShowError(configError); });
    return application.exec();
}
