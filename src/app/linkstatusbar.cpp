/*
 * Drives three status bar panels from the bus session. LinkStateChanged sets the port and device
 * images and starts or stops the design's two blink timers. Monitored refreshes the port text, its
 * tooltip, the panel width and the model. Each tick of a timer toggles its panel between its image
 * and a blank, where image index -1 marks the blank half.
 */
#include "app/linkstatusbar.h"

#include "forms/mainformdesign.h"
#include "forms/statusimagepanel.h"
#include "forms/statusimages.h"
#include "i18n/textcatalogue.h"

#include <QTimer>

#include <algorithm>

TLinkStatusBar::TLinkStatusBar(TMainFormDesign &design, TBusSession &session, QObject *parent)
    : QObject(parent), FDesign(design), FSession(session)
{
    // Only the new state is used; the previous one is ignored.
    connect(&session, &TBusSession::LinkStateChanged, this, [this](TLinkState state) { ShowState(state); });
    connect(&session, &TBusSession::Monitored, this, &TLinkStatusBar::ShowTexts);
    connect(FDesign.ComUnlinkTimer, &QTimer::timeout, this,
            [this] { Blink(PortPanel(), siPortClosed, PortText()); });
    connect(FDesign.DevUnlinkTimer, &QTimer::timeout, this,
            [this] { Blink(DevicePanel(), siNoDevice, Text(u"APP_Device")); });
    ApplyLanguage();
}

TStatusImagePanel *TLinkStatusBar::PortPanel() const
{
    return FDesign.StatusPanels[TMainFormDesign::ComPanel];
}

TStatusImagePanel *TLinkStatusBar::DevicePanel() const
{
    return FDesign.StatusPanels[TMainFormDesign::DevicePanel];
}

TStatusImagePanel *TLinkStatusBar::ModelPanel() const
{
    return FDesign.StatusPanels[TMainFormDesign::ModelPanel];
}

QString TLinkStatusBar::PortText() const
{
    // An empty port summary falls back to the generic port label.
    return FPort.Text.isEmpty() ? Text(u"APP_Com") : FPort.Text;
}

void TLinkStatusBar::ApplyLanguage()
{
    PortPanel()->SetText(PortText());
    DevicePanel()->SetText(Text(u"APP_Device"));
}

// The closed port shows both panels blinking; an open port without a station blinks the
// device panel (already blinking when the port was closed before).
void TLinkStatusBar::ShowState(TLinkState state)
{
    TStatusImagePanel *port = PortPanel();
    TStatusImagePanel *device = DevicePanel();
    if (state == TLinkState::PortClosed) {
        port->SetImageIndex(siPortClosed);
        port->SetText(PortText());
        device->SetImageIndex(siNoDevice);
        device->SetText(Text(u"APP_Device"));
        FDesign.ComUnlinkTimer->start();
        FDesign.DevUnlinkTimer->start();
        return;
    }
    FDesign.ComUnlinkTimer->stop();
    port->SetImageIndex(siPortOpen);
    port->SetText(PortText());
    if (state == TLinkState::DeviceLinked) {
        FDesign.DevUnlinkTimer->stop();
        device->SetImageIndex(siDeviceLinked);
        device->SetText(Text(u"APP_Device"));
        return;
    }
    // A device panel that is already blinking (after PortClosed, for instance) keeps blinking
    // rather than restarting its timer.
    if (FDesign.DevUnlinkTimer->isActive())
        return;
    device->SetImageIndex(siNoDevice);
    device->SetText(Text(u"APP_Device"));
    FDesign.DevUnlinkTimer->start();
}

// A blinking panel keeps its blank half; the texts follow at its next showing.
void TLinkStatusBar::ShowTexts()
{
    FPort = FSession.PortSummary();
    TStatusImagePanel *port = PortPanel();
    const QString text = PortText();
    // The width follows the text but is kept between the design's minimum and PortPanelMaxWidth; a
    // longer text is capped at the maximum.
    port->setFixedWidth(std::clamp(port->WidthFor(text), TMainFormDesign::PortPanelWidth, PortPanelMaxWidth));
    port->setToolTip(FPort.ToolTip);
    if (port->ImageIndex() != -1)
        port->SetText(text);
    if (DevicePanel()->ImageIndex() != -1)
        DevicePanel()->SetText(Text(u"APP_Device"));
    ModelPanel()->SetText(FSession.LinkedModel());
}

void TLinkStatusBar::Blink(TStatusImagePanel *panel, int image, const QString &text)
{
    const bool showing = panel->ImageIndex() != -1;
    // Toggles: a shown panel goes blank (-1, no text), a blank one shows the image and text again.
    panel->SetImageIndex(showing ? -1 : image);
    panel->SetText(showing ? QString() : text);
}
