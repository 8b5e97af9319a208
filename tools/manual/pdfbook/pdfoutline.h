#pragma once
// Adds an outline (the bookmarks a PDF viewer shows beside the pages) to a finished PDF by
// an incremental update: new objects, a new catalogue and a cross-reference section are
// appended, and what was written before stays as it is.

#include <QByteArray>
#include <QList>
#include <QString>

struct TOutlineEntry
{
    int Level = 1;     // 1 or 2; a level-2 entry belongs to the level-1 entry before it
    QString Title;
    int Page = 1;      // 1-based
    qreal TopPt = 0;   // where the view opens, in PDF points from the page's bottom
};

// pdf with the outline appended; empty with error when pdf is not laid out as expected
// (one classic cross-reference table, a catalogue and its page objects in order).
QByteArray WithPdfOutline(const QByteArray &pdf, const QList<TOutlineEntry> &entries, QString &error);
