#include "app/recentfilesmenu.h"

#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "settings/programoptions.h"
#include "shell/messagehelpers.h"
#include "shell/uiaction.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <utility>

TRecentFilesMenu::TRecentFilesMenu(QMenu *fileMenu, QAction *before, std::function<void(const QString &)> open)
    : QObject(fileMenu), FMenu(new QMenu(fileMenu)), FOpen(std::move(open))
{
    FMenu->setObjectName(QStringLiteral("MM_File_Recent"));
    FMenu->menuAction()->setObjectName(QStringLiteral("MM_File_Recent"));
    const QList<QAction *> items = fileMenu->actions();
    const qsizetype at = items.indexOf(before);
    QAction *place = at > 0 && items[at - 1]->isSeparator() ? items[at - 1] : before;
    fileMenu->insertMenu(place, FMenu);
    // The entries stay and change their names: an entry may not go while it is being chosen.
    for (int i = 0; i < MaxRecentProjectFiles; ++i) {
        QAction *item = FMenu->addAction(QString());
        item->setObjectName(QStringLiteral("MM_File_Recent%1").arg(i + 1));
        connect(item, &QAction::triggered, this, UiSlot([this, item] { Choose(item->data().toString()); }));
    }
    ApplyLanguage();
    Rebuild();
}

void TRecentFilesMenu::FileUsed(const QString &fileName)
{
    AddRecentProjectFile(fileName);
    Rebuild();
}

void TRecentFilesMenu::ApplyLanguage()
{
    FMenu->setTitle(Text(u"Label_MM_File_Recent"));
}

void TRecentFilesMenu::Rebuild()
{
    const QStringList files = RecentProjectFiles();
    const QList<QAction *> items = FMenu->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString fileName = i < files.size() ? files[i] : QString();
        // "&1 name" gives each entry its digit; a '&' in the name is shown, not taken.
        QString caption = QDir::toNativeSeparators(fileName);
        caption.replace(u'&', QStringLiteral("&&"));
        items[i]->setText(QStringLiteral("&%1 ").arg(i + 1) + caption);
        items[i]->setData(fileName);
        items[i]->setVisible(!fileName.isEmpty());
    }
    FMenu->setEnabled(!files.isEmpty());
}

void TRecentFilesMenu::Choose(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile()) {
        RemoveRecentProjectFile(fileName);
        Rebuild();
        ShowError(FillPlaceholders(Text(u"APP_RecentFileMissing"), {QDir::toNativeSeparators(fileName)}));
        return;
    }
    FOpen(fileName);
}
