#pragma once
// The file an open dialog chooses: the dialog starts in the folder last used for the kind
// of file, and the chosen file's folder is remembered for the next time (Options.ini).

#include "settings/programoptions.h"

#include <QString>

class QWidget;

// The chosen file, or empty when the dialog was cancelled.
QString AskOpenFileName(QWidget *owner, TFileKind kind, const QString &title, const QString &filter);
