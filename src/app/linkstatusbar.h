#pragma once
// The main window's status bar as the link display: panel 0 the serial port (where it
// leads, or why it cannot be opened, the whole story in its tooltip), panel 1 the door
// station, panel 2 the linked station's model. Panels 0 and 1 blink while the port is
// closed or no station is linked.

#include "app/bussession.h"

#include <QObject>

class QTimer;
class TMainFormDesign;
class TStatusImagePanel;

class TLinkStatusBar : public QObject
{
    Q_OBJECT
public:
    // Panel 0 grows with the port's text up to this width; the tooltip has the rest.
    static constexpr int PortPanelMaxWidth = 320;

    // Shows session's state through the design's panels and blink timers.
    TLinkStatusBar(TMainFormDesign &design, TBusSession &session, QObject *parent = nullptr);

    // The texts of the panels in the current language (also taken at every monitor look).
    void ApplyLanguage();

private:
    void ShowState(TLinkState state);
    void ShowTexts();
    // One blink of panel: off when it shows its picture, on again with picture and text.
    void Blink(TStatusImagePanel *panel, int image, const QString &text);

    TStatusImagePanel *PortPanel() const;
    TStatusImagePanel *DevicePanel() const;
    TStatusImagePanel *ModelPanel() const;
    QString PortText() const;

    TMainFormDesign &FDesign;
    TBusSession &FSession;
    TPortSummary FPort;
};
