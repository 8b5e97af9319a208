#pragma once
// The name a file is saved under, chosen in the save dialog. A file that exists already is
// replaced only when the user says so, asked in the menu's language; No goes back to the
// dialog for another name.

#include <QString>

class QWidget;

// The chosen name, or empty when the dialog was cancelled (the caller's action ends there).
QString AskSaveFileName(QWidget *owner, const QString &title, const QString &filter, const QString &defaultSuffix,
                        const QString &suggestedName);
