/*
 * Lays out the fixed 300 x 180 splash window by absolute geometry, with no layout manager. A style
 * sheet gives the form a border and a vertical gradient. The picture box sits at 30, 35 and is 100
 * square. The loading text shares the same vertical band to its right, and the program name runs
 * along the bottom edge. Both labels set a transparent background so the gradient shows through
 * them.
 */
#include "forms/splashformdesign.h"

#include "forms/doorstationpicture.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

namespace {
constexpr int PictureLeft = 30;
constexpr int PictureTop = 35;
constexpr int PictureSize = 100;
constexpr int ProgramNameLeft = 15;
constexpr int TextItemLeft = 110;

QFont Tahoma(int pixelSize, bool bold)
{
    // The size is set in pixels, not points, so the text keeps its size relative to the fixed-size
    // panel.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
}

void TSplashFormDesign::SetupUi(QWidget *form)
{
    form->setObjectName(QStringLiteral("SplashForm"));
    form->setFixedSize(PanelWidth, PanelHeight);
    // The "#SplashForm" selector matches only the object name set above. The border and gradient
    // therefore apply to the form itself and not to its child labels.
    form->setStyleSheet(QStringLiteral(
        "#SplashForm { border: 1px solid #6f8fbf;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c9daf2); }"));

    SplashPicture = new QLabel(form);
    SplashPicture->setObjectName(QStringLiteral("SplashPicture"));
    SplashPicture->setGeometry(PictureLeft, PictureTop, PictureSize, PictureSize);
    // The door station of the information page, small enough to leave room for the text
    // item beside it.
    SplashPicture->setPixmap(DoorStationPicture().scaledToHeight(PictureSize - 12, Qt::SmoothTransformation));
    SplashPicture->setAlignment(Qt::AlignCenter);

    SplashText = new QLabel(QStringLiteral("Loading..."), form);
    SplashText->setObjectName(QStringLiteral("SplashText"));
    SplashText->setFont(Tahoma(19, false));
    SplashText->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    // The text label is 300 - 110 - 10 = 180 wide. Its left edge lies inside the picture's 100 px
    // box, but the centred picture spans only about x 55 to 105.
    SplashText->setGeometry(TextItemLeft, PictureTop, PanelWidth - TextItemLeft - 10, PictureSize);
    SplashText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    ProgramName = new QLabel(QStringLiteral("VQL27-Config"), form);
    ProgramName->setObjectName(QStringLiteral("ProgramName"));
    ProgramName->setFont(Tahoma(13, true));
    ProgramName->setStyleSheet(QStringLiteral("color: #1f3f73; background: transparent;"));
    // The label's top is at 146 and its bottom at 170, 10 px above the panel's edge. It is 270
    // wide, leaving 15 px margins.
    ProgramName->setGeometry(ProgramNameLeft, PanelHeight - 34, PanelWidth - 2 * ProgramNameLeft, 24);
    ProgramName->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
}
