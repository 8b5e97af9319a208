#pragma once
// Puts the program-wide state back to a fresh start, as a test begins and ends: the user's
// locale, the program folder, the language list and the texts, the code page of device
// texts, and the port settings. Every test that touches any of them calls this from init()
// (or initTestCase()), so that no test sees what another left.

#include <QLocale>
#include <QString>

// QLocale default = locale (the user's locale the program starts under), AppPath = folder,
// language registry rebuilt from the locale with no language file loaded, catalogue back to
// English, the code page the locale's, COM1 at the bus's baud rate.
void ResetProgramState(const QString &folder, const QLocale &locale = QLocale(QLocale::English, QLocale::UnitedStates));

// The program folder of a test that starts the main window: ResetProgramState, the shipped
// English language file, and a COM1 that leads nowhere (ports/COM1 to a missing device), so
// that the window's bus opens no port of this machine.
void PrepareWindowProgramFolder(const QString &folder);

// Every shipped language file (lang/Language.*) into the program folder.
void CopyShippedLanguageFiles(const QString &folder);
