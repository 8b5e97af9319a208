#pragma once
// The device keeps its texts as 8-bit code-page text, and record layouts count bytes.
// The code page is the one a PC would use as its ANSI code page for the user's locale.

#include <QByteArray>
#include <QLocale>
#include <QString>

// The ANSI code page name ("windows-1252", "windows-1251", ...) for a locale.
QByteArray AnsiCodePageForLocale(const QLocale &locale);

// The code page in use: chosen from the system locale on first use, settable by tests.
QByteArray AnsiCodePage();
void SetAnsiCodePage(const QByteArray &name);

// 8-bit text to 16-bit text through the ANSI code page.
QString AnsiToText(const QByteArray &bytes);

// 16-bit text to 8-bit text through the ANSI code page; characters the code page
// lacks become '?'.
QByteArray TextToAnsi(const QString &text);
