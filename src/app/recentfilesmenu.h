#pragma once
// The File menu's list of the project files last opened or saved (kept in Options.ini).
// Choosing a file that has gone says so and takes it off the list.

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;

class TRecentFilesMenu : public QObject
{
    Q_OBJECT
public:
    // Inserts the sub-menu into fileMenu before the separator above `before`; open runs for
    // a chosen file that exists, within the menu's user action.
    TRecentFilesMenu(QMenu *fileMenu, QAction *before, std::function<void(const QString &)> open);

    QMenu *Menu() const { return FMenu; }
    // A project file was opened or saved: it goes first.
    void FileUsed(const QString &fileName);
    void ApplyLanguage();

private:
    void Rebuild();
    void Choose(const QString &fileName);

    QMenu *FMenu;
    std::function<void(const QString &)> FOpen;
};
