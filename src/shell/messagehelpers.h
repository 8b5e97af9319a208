#pragma once
// The five message boxes through which the program reports errors, information and
// questions. Each is modal and owned by the active window.

#include "shell/userprompter.h"

#include <QString>

class QWidget;

// The active window, or none when no window of the program is active.
QWidget *GetMessageOwner();

// Shows the error, then ends the current user action by the silent abort.
[[noreturn]] void ShowErrorAndAbort(const QString &text);
void ShowError(const QString &text);
void ShowInfo(const QString &text);
// The same without waiting for OK (see TUserPrompter::Notice): for what may be asked
// while an operation runs (About) and must not hold up its end.
void ShowNotice(const QString &text);
bool ConfirmYesNo(const QString &text);
// A question before something is thrown away: No is the default answer.
bool ConfirmDestructive(const QString &text);
// IDYES, IDNO or IDCANCEL (closing the box counts as IDCANCEL).
int ConfirmYesNoCancel(const QString &text);

enum class TReplaceOrAppend { Replace, Append, Cancel };
// Whether rows coming in replace the ones there or go after them (closing the box cancels).
TReplaceOrAppend AskReplaceOrAppend(const QString &text);
