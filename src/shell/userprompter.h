#pragma once
// The one seam through which the program asks the user something: message boxes and file
// dialogs. Tests install a scripted prompter instead of the interactive one.

#include <QString>

class QWidget;

// ConfirmDestructive: Yes or No with No as the default button (Enter keeps what is there).
// ReplaceOrAppend: "Replace" (IDYES), "Append" (IDNO) or Cancel.
enum class TMessageKind { Error, Info, ConfirmYesNo, ConfirmYesNoCancel, ConfirmDestructive, ReplaceOrAppend };

// Message box results, with the values callers compare against.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class TUserPrompter
{
public:
    virtual ~TUserPrompter() = default;

    // A modal message box; returns IDOK, IDYES, IDNO or IDCANCEL.
    virtual int Message(QWidget *owner, TMessageKind kind, const QString &caption, const QString &text) = 0;
    // An information box that the caller does not wait for: it shows (window-modal) while
    // the caller's action ends and a running operation goes on to its end. By default the
    // same as an Info message.
    virtual void Notice(QWidget *owner, const QString &caption, const QString &text)
    {
        Message(owner, TMessageKind::Info, caption, text);
    }
    // A file to open, or empty when the dialog was cancelled; the dialog starts in folder
    // (its own choice when empty).
    virtual QString OpenFileName(QWidget *owner, const QString &title, const QString &filter,
                                 const QString &folder) = 0;
    // A file to save to, or empty when cancelled; defaultSuffix is added when the name has none.
    // suggestedName is a bare name or a path (the dialog then starts in its folder).
    // It does not ask about an existing file: callers go through AskSaveFileName.
    virtual QString SaveFileName(QWidget *owner, const QString &title, const QString &filter,
                                 const QString &defaultSuffix, const QString &suggestedName) = 0;
};

// The prompter in use (the interactive one unless a test installed another).
TUserPrompter &UserPrompter();
// Installs a prompter (not owned); nullptr restores the interactive one.
void SetUserPrompter(TUserPrompter *prompter);
