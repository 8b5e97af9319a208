#pragma once
// The name a file is saved under, chosen in the save dialog. The dialog opens in the folder
// last used for the kind of file (kept in Options.ini) with the suggested name. A file that
// exists already is replaced only when the user says so, asked in the menu's language; No
// goes back to the dialog for another name.

#include "settings/programoptions.h"

#include <QString>

class QWidget;

// The chosen name, or empty when the dialog was cancelled (the caller's action ends there).
// suggestedName: a bare name (offered in the kind's last folder) or a whole path (a file
// saved before, offered where it is).
QString AskSaveFileName(QWidget *owner, TFileKind kind, const QString &title, const QString &filter,
                        const QString &defaultSuffix, const QString &suggestedName);

// The folder of a chosen file becomes the kind's last folder.
void RememberFileFolder(TFileKind kind, const QString &fileName);
