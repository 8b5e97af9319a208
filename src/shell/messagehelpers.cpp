/*
 * Shows the program's message boxes through UserPrompter, each owned by the active window, and
 * maps their answer codes to simple results. All boxes except ShowNotice go through ShowMessage,
 * which swaps a busy override cursor for the arrow while the box is open. ShowErrorAndAbort shows
 * the error and then calls Abort.
 */
#include "shell/messagehelpers.h"

#include "shell/silentabort.h"
#include "i18n/textcatalogue.h"

#include <QApplication>

namespace {

// The normal cursor over a box, also when it comes up inside a device operation (under its
// hourglass); the hourglass returns when the box has gone.
class TNormalCursor
{
public:
    // Only an override already in place is covered, so outside an operation the cursor stack is
    // not touched; the destructor pops exactly what the constructor pushed.
    TNormalCursor() : FOverridden(QApplication::overrideCursor() != nullptr)
    {
        if (FOverridden)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~TNormalCursor()
    {
        if (FOverridden)
            QApplication::restoreOverrideCursor();
    }
    TNormalCursor(const TNormalCursor &) = delete;
    TNormalCursor &operator=(const TNormalCursor &) = delete;

private:
    bool FOverridden;
};

int ShowMessage(TMessageKind kind, const QString &caption, const QString &text)
{
    // Lives until Message returns, so the arrow shows for as long as the box is open.
    const TNormalCursor cursor;
    return UserPrompter().Message(GetMessageOwner(), kind, caption, text);
}

} // namespace

QWidget *GetMessageOwner()
{
    return QApplication::activeWindow();
}

void ShowErrorAndAbort(const QString &text)
{
    ShowError(text);
    Abort();
}

void ShowError(const QString &text)
{
    ShowMessage(TMessageKind::Error, Text(u"APP_ErrorTitle"), text);
}

void ShowInfo(const QString &text)
{
    ShowMessage(TMessageKind::Info, QString(), text);
}

void ShowNotice(const QString &text)
{
    // Bypasses ShowMessage, so the cursor is left as it is.
    UserPrompter().Notice(GetMessageOwner(), QString(), text);
}

bool ConfirmYesNo(const QString &text)
{
    // Any answer other than IDYES, closing the box included, counts as No.
    return ShowMessage(TMessageKind::ConfirmYesNo, Text(u"APP_ConfirmTitle"), text) == IDYES;
}

int ConfirmYesNoCancel(const QString &text)
{
    return ShowMessage(TMessageKind::ConfirmYesNoCancel, Text(u"APP_ConfirmTitle"), text);
}

bool ConfirmDestructive(const QString &text)
{
    return ShowMessage(TMessageKind::ConfirmDestructive, Text(u"APP_ConfirmTitle"), text) == IDYES;
}

TReplaceOrAppend AskReplaceOrAppend(const QString &text)
{
    switch (ShowMessage(TMessageKind::ReplaceOrAppend, Text(u"APP_ConfirmTitle"), text)) {
    case IDYES:
        return TReplaceOrAppend::Replace;
    case IDNO:
        return TReplaceOrAppend::Append;
    // IDCANCEL and any other code mean Cancel.
    default:
        return TReplaceOrAppend::Cancel;
    }
}
