#pragma once
// The port settings dialog: COM1 to COM12 and the (hidden) baud rate, or a network serial
// server (host, port, raw TCP or RFC 2217) with a test of the connection. OK stores the COM
// port in ComPortNum and ComBaudRate and the network server in the program's options;
// saving "Config.xml" and restarting the bus is the main window's part. Beside the list it
// tells what the chosen port is on this computer.

#include "bus/busportchoice.h"
#include "bus/rs485commthread.h"
#include "shell/baseform.h"
#include "forms/commsettingformdesign.h"

#include <functional>
#include <memory>

class QThread;

class TCommSettingForm : public TBaseBoxForm
{
    Q_OBJECT
public:
    // Gives the text that explains a port number; none shows nothing.
    using TPortDescriber = std::function<QString(int comPortNum)>;
    // Connects to a network server and tells how it went; runs on a thread of its own, so
    // the dialog stays responsive. None tries the port itself.
    using TNetworkProbe = std::function<TPortStatus(const TBusPortChoice &choice)>;

    explicit TCommSettingForm(QWidget *owner = nullptr, TPortDescriber describePort = {},
                              TNetworkProbe probeNetwork = {});
    // Waits for a test still under way.
    ~TCommSettingForm() override;

    void ApplyLanguage() override;

    const TCommSettingFormDesign &Design() const { return FDesign; }

protected:
    void Btn_OKClick() override;

private:
    void ShowPortState();
    void ShowNetworkControls();
    // The network server as the controls give it; none when the host or port is unusable.
    std::optional<TBusPortChoice> NetworkChoice() const;
    void Btn_NetTestClick();
    void ShowTestResult(const TBusPortChoice &choice, const TPortStatus &status);

    TCommSettingFormDesign FDesign;
    TPortDescriber FDescribePort;
    TNetworkProbe FProbeNetwork;
    std::unique_ptr<QThread> FTest;
};
