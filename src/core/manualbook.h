#pragma once
// The user's manual as a book file lists it: its title page's lines and its Markdown
// chapters in order. The PDF renderer lays the book out for paper; the help window shows
// the chapters themselves.

#include <QString>
#include <QStringList>

// What a book file names (one "key: value" a line; '#' starts a comment):
//   title, subtitle: the title page's lines; version: its version line, "%1" standing for
//   the program's version; contents: the heading of the contents;
//   chapter: a Markdown file, relative to the book file (one line per chapter, in order).
struct TBookSource
{
    QString Title;
    QString Subtitle;
    QString VersionLine = QStringLiteral("%1");
    QString ContentsHeading = QStringLiteral("Contents");
    QStringList Chapters; // absolute paths
};

// Reads a book file; an empty Chapters list and error set when it cannot.
TBookSource ReadBookFile(const QString &path, QString &error);
