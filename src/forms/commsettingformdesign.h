#pragma once
// The design of the serial-port settings dialog's own controls (OK and Cancel come from
// the dialog base): the port list, the hidden baud rate, the network serial server (host,
// port, kind, a test), the line that tells what the chosen port is, and the folders of the
// settings and the program's files.

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

class TCommSettingFormDesign
{
public:
    static constexpr int ClientWidth = 400;
    static constexpr int ClientHeight = 250;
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

    // The network serial server, used instead of the COM port while checked.
    QCheckBox *Chk_NetworkPort = nullptr;
    QLabel *Label_NetHost = nullptr;
    QLineEdit *Edit_NetHost = nullptr;
    QLabel *Label_NetPort = nullptr;
    QSpinBox *Edit_NetPort = nullptr;
    QLabel *Label_NetKind = nullptr;
    QComboBox *CB_NetKind = nullptr; // item 0 raw TCP, item 1 RFC 2217
    QPushButton *Btn_NetTest = nullptr;
};
