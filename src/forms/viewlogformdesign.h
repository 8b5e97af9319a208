#pragma once
// The design of the log viewer's own controls (OK comes from the dialog base): a filter
// and Copy above the table of decoded log lines.

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

class TViewLogFormDesign
{
public:
    // Wide enough for a frame's payload and its bytes side by side.
    static constexpr int LogListWidth = 720;
    static constexpr int LogListHeight = 320;

    void SetupUi(QWidget *panel);

    QLabel *Label_LogFilter = nullptr;
    QLineEdit *Edit_LogFilter = nullptr;
    QPushButton *Btn_LogCopy = nullptr;
    QTableView *LogList = nullptr;
};
