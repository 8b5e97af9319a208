/*
 * Builds the splash window, registers it as the one SplashForm() returns, and schedules its own
 * hiding after SplashLifeMs. ApplyLanguage sets the texts, loads the optional picture, centres the
 * window and shows it, so calling it again shows the window again.
 */
#include "app/splashform.h"

#include "shell/centreonscreen.h"
#include "core/apppath.h"
#include "i18n/textcatalogue.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace {
TSplashForm *splashForm = nullptr;
}

TSplashForm *SplashForm()
{
    return splashForm;
}

TSplashForm::TSplashForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    FDesign.SetupUi(this);
    splashForm = this;
    QTimer::singleShot(SplashLifeMs, this, &QWidget::hide);
    ApplyLanguage();
}

TSplashForm::~TSplashForm()
{
    // Only clears the global if it still points here, so a later splash that took its place stays
    // registered.
    if (splashForm == this)
        splashForm = nullptr;
}

void TSplashForm::ApplyLanguage()
{
    FDesign.ProgramName->setText(Text(u"App_SplashAppName"));
    FDesign.SplashText->setText(Text(u"App_SplashLoading"));
    LoadSplashPicture();
    CentreOnScreen(this);
    show();
}

void TSplashForm::LoadSplashPicture()
{
    const QString path = AppPath() + QStringLiteral("Splash.bmp");
    if (!QFileInfo::exists(path))
        return;
    QPixmap picture(path, "BMP");
    // A file that is no readable bitmap leaves the built-in picture.
    if (picture.isNull())
        return;
    // Unscaled, centred on the panel; the texts stay in front of it.
    const int left = (TSplashFormDesign::PanelWidth - picture.width()) / 2;
    // E.g. a 200-pixel-wide picture on a 400-pixel-wide panel starts at 100; a picture wider than
    // the panel gets a negative offset and overhangs both sides equally.
    const int top = (TSplashFormDesign::PanelHeight - picture.height()) / 2;
    FDesign.SplashPicture->setPixmap(picture);
    FDesign.SplashPicture->setGeometry(left, top, picture.width(), picture.height());
    FDesign.SplashPicture->lower();
}
