#include "app/startprogram.h"

#include "app/applicationtitle.h"
#include "shell/messagehelpers.h"
#include "settings/settings.h"
#include "i18n/textcatalogue.h"
#include "shell/uiaction.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

TProgramWindows StartProgram(const QString &document)
{
    QString configError = CreateDefaultConfig();
    const TConfigReading reading = ReadConfig();
    if (configError.isEmpty())
        configError = reading.WriteError;

    SetApplicationTitle(ApplicationTitleFor(Text(u"APP_UnNamed")));
    // Every window and dialog shows the package's icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vql27config-256.png")));

    TProgramWindows windows;
    windows.Splash = std::make_unique<TSplashForm>();
    windows.MainForm = std::make_unique<TMainForm>();
    windows.MainForm->show();
    // The bus starts when the window first becomes active; ask for it also where no window
    // manager hands out the focus.
    windows.MainForm->activateWindow();
    if (!configError.isEmpty())
        QTimer::singleShot(0, windows.MainForm.get(), [configError] { ShowError(configError); });
    if (!document.isEmpty()) {
        TMainForm *form = windows.MainForm.get();
        const QString fileName = QFileInfo(document).absoluteFilePath();
        QTimer::singleShot(0, form, UiSlot([form, fileName] { form->OpenDocument(fileName); }));
    }
    return windows;
}
