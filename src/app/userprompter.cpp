/*
 * Routes every message box and file dialog through one replaceable prompter: UserPrompter()
 * returns the one given to SetUserPrompter, or else a built-in one that shows real Qt dialogs. The
 * built-in Message maps the kind to an icon and a set of buttons, then turns the pressed button
 * into an ID code.
 */
#include "app/userprompter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

class TInteractivePrompter : public TUserPrompter
{
public:
    int Message(QWidget *owner, TMessageKind kind, const QString &caption, const QString &text) override
    {
        QMessageBox box(owner);
        box.setWindowTitle(caption);
        box.setText(text);
        switch (kind) {
        case TMessageKind::Error:
            box.setIcon(QMessageBox::Critical);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case TMessageKind::Info:
            box.setIcon(QMessageBox::NoIcon);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case TMessageKind::ConfirmYesNo:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case TMessageKind::ConfirmYesNoCancel:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        }
        // Any other result lands in default: a Yes/No question then counts as No, any other kind
        // as IDCANCEL.
        switch (box.exec()) {
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        case QMessageBox::Ok:
            return IDOK;
        default:
            return kind == TMessageKind::ConfirmYesNo ? IDNO : IDCANCEL;
        }
    }

    QString OpenFileName(QWidget *owner, const QString &title, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(owner, title, QString(), filter);
    }

    QString SaveFileName(QWidget *owner, const QString &title, const QString &filter,
                         const QString &defaultSuffix, const QString &suggestedName) override
    {
        QFileDialog dialog(owner, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Saving over an existing file replaces it without a further question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(defaultSuffix);
        if (!suggestedName.isEmpty())
            dialog.selectFile(suggestedName);
        // A cancelled dialog, or one accepted with no file, gives an empty name.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
};

TInteractivePrompter interactivePrompter;
TUserPrompter *currentPrompter = nullptr;

} // namespace

TUserPrompter &UserPrompter()
{
    // With no prompter set, or after SetUserPrompter(nullptr), the interactive one answers.
    return currentPrompter ? *currentPrompter : interactivePrompter;
}

void SetUserPrompter(TUserPrompter *prompter)
{
    // Only the pointer is kept, not ownership: the prompter must outlive its use or be reset to
    // nullptr before it goes.
    currentPrompter = prompter;
}
