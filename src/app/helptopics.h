#pragma once
// Which chapter of the user's manual tells about a page or a dialog: F1 opens it, and
// Help > Content opens the chapter of the page in front.

#include <QString>

class QWidget;

struct THelpTopic
{
    QString Chapter; // the chapter's file name, "page-debug.md"; empty: the first chapter
    QString Heading; // a heading of that chapter to show at the top; empty: its beginning
};

// The topic of a window, page or dialog by its object name ("Page_Debug", "CardViewForm");
// the first chapter for one the manual has no chapter of its own for.
THelpTopic HelpTopicOf(const QString &objectName);

// The topic of what is in front: the dialog, else the main window's current page (the
// innermost page shown that has a topic of its own).
THelpTopic HelpTopicInFront(QWidget *front, QWidget *currentPage);
