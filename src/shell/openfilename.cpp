/*
 * Opens the prompter's file dialog in the folder last used for the kind, and remembers the chosen
 * file's folder unless the dialog was cancelled.
 */
#include "shell/openfilename.h"

#include "shell/savefilename.h"
#include "shell/userprompter.h"

QString AskOpenFileName(QWidget *owner, TFileKind kind, const QString &title, const QString &filter)
{
    const QString fileName = UserPrompter().OpenFileName(owner, title, filter, LastFileFolder(kind));
    if (!fileName.isEmpty())
        RememberFileFolder(kind, fileName);
    return fileName;
}
