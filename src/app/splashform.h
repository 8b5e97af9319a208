#pragma once
// The splash window shown while the program starts: borderless, on top, centred. It closes
// itself after SplashLifeMs unless the main window has hidden it before.

#include "forms/splashformdesign.h"

#include <QWidget>

class TSplashForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int SplashLifeMs = 5000;

    // Applies the texts, takes "Splash.bmp" from AppPath when present, and shows the window.
    // It becomes the program-wide SplashForm() until destroyed.
    TSplashForm();
    ~TSplashForm() override;

    void ApplyLanguage();

    const TSplashFormDesign &Design() const { return FDesign; }

private:
    void LoadSplashPicture();

    TSplashFormDesign FDesign;
};

// The splash window of this run, or none.
TSplashForm *SplashForm();
