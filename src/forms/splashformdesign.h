#pragma once
// The design of the splash window: a 300 x 180 panel with a picture, the program name at
// the lower left and one text item.

class QLabel;
class QWidget;

class TSplashFormDesign
{
public:
    static constexpr int PanelWidth = 300;
    static constexpr int PanelHeight = 180;

    void SetupUi(QWidget *form);

    QLabel *SplashPicture = nullptr;
    QLabel *ProgramName = nullptr;
    QLabel *SplashText = nullptr;
};
