#pragma once
// The design of the log viewer's own control (OK comes from the dialog base).

class QPlainTextEdit;
class QWidget;

class TViewLogFormDesign
{
public:
    static constexpr int LogListWidth = 378;
    static constexpr int LogListHeight = 179;

    void SetupUi(QWidget *panel);

    QPlainTextEdit *LogList = nullptr;
};
