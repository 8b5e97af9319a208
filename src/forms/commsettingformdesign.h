#pragma once
// The design of the serial-port settings dialog's own controls (OK and Cancel come from
// the dialog base): the port list, the hidden baud rate, and the line that tells what the
// chosen port is on this computer, and the folders of the settings and the program's files.

class QComboBox;
class QLabel;
class QSpinBox;
class QWidget;

class TCommSettingFormDesign
{
public:
    static constexpr int ClientWidth = 247;
    static constexpr int ClientHeight = 126;
    static constexpr int PortCount = 12;
    static constexpr int PortStateLines = 5;

    // Builds the controls into panel.
    void SetupUi(QWidget *panel);

    QLabel *Label_ComPort = nullptr;
    QComboBox *Edit_ComPort = nullptr;
    QLabel *Label_BaudRate = nullptr;
    QSpinBox *Edit_BaudRate = nullptr;
    QLabel *Label_PortState = nullptr;
    QLabel *Label_Folders = nullptr;
};
