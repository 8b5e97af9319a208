#pragma once
// Bases of the program's dialogs and of the workbench frame. Each concrete window calls
// its ApplyLanguage at the end of its own constructor, once it is completely built, so
// it shows the current texts from the moment it exists (a base constructor cannot
// dispatch to the derived class).

#include <QDialog>
#include <QFrame>

class QPushButton;
class QVBoxLayout;

class TBaseForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBaseForm(QWidget *owner = nullptr);
    virtual void ApplyLanguage() {}

    // The background panel that fills the form; a subclass puts its controls into it.
    QWidget *BKPanel() const { return FBKPanel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *FBKPanel;
};

// A dialog with OK and Cancel. Cancel closes it with the result Cancel; OK runs
// Btn_OKClick, which checks the input and closes with OK itself (an input error shown
// with ShowErrorAndAbort leaves the dialog open).
class TBaseBoxForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TBaseBoxForm(QWidget *owner = nullptr);
    void ApplyLanguage() override;

    QPushButton *Btn_OK() const { return FBtnOK; }
    QPushButton *Btn_Cancel() const { return FBtnCancel; }
    // Where the dialog's own controls go (above the buttons).
    QWidget *ClientPanel() const { return FClientPanel; }

protected:
    virtual void Btn_OKClick() { accept(); }

private:
    QWidget *FClientPanel;
    QPushButton *FBtnOK;
    QPushButton *FBtnCancel;
};

class TBaseFrame : public QFrame
{
    Q_OBJECT
public:
    explicit TBaseFrame(QWidget *owner = nullptr) : QFrame(owner) {}
    virtual void ApplyLanguage() {}
};
