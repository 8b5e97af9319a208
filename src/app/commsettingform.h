#pragma once
// The serial-port settings dialog: COM1 to COM12 and the (hidden) baud rate. OK stores them
// in ComPortNum and ComBaudRate; saving and restarting the bus is the main window's part.
// Beside the list it tells what the chosen number is on this computer.

#include "shell/baseform.h"
#include "forms/commsettingformdesign.h"

#include <functional>

class TCommSettingForm : public TBaseBoxForm
{
    Q_OBJECT
public:
    // Gives the text that explains a port number; none shows nothing.
    using TPortDescriber = std::function<QString(int comPortNum)>;

    explicit TCommSettingForm(QWidget *owner = nullptr, TPortDescriber describePort = {});

    void ApplyLanguage() override;

    const TCommSettingFormDesign &Design() const { return FDesign; }

protected:
    void Btn_OKClick() override;

private:
    void ShowPortState();

    TCommSettingFormDesign FDesign;
    TPortDescriber FDescribePort;
};
