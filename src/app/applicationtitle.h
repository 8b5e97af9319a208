#pragma once
// The application title: ApplicationTitle + " - " + the document name. The same text is the
// application's task-bar title and the main window's caption.

#include <QString>

QString ApplicationTitleFor(const QString &documentName);

// Sets the application's title (the main window sets its caption to the same text).
void SetApplicationTitle(const QString &title);
QString ApplicationTitle();
