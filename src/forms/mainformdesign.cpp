/*
 * Builds the main window's menus, tool bar, central panel, status bar and timers in SetupUi, and
 * keeps the pointers in the design's fields. Ownership stays with Qt parents: the menu bar, the
 * form, the menus and the action group. The small helpers give every widget an object name taken
 * from a C string. The language submenu is generated from LanguageMenuItems, with each action's
 * data holding its code. The first two status panels keep a pointer to StatuBarImageList, a field
 * of this design, so the design must outlive those panels.
 */
#include "forms/mainformdesign.h"

#include "forms/statusimagepanel.h"
#include "forms/statusimages.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int StatusImageSize = 18;

QAction *AddItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

QMenu *AddMenu(QWidget *parent, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction *AddToolButton(QToolBar *bar, const char *name, const QString &hint, QStyle::StandardPixmap icon)
{
    QAction *button = bar->addAction(bar->style()->standardIcon(icon), hint);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    return button;
}

QTimer *AddTimer(QObject *owner, const char *name, int intervalMs)
{
    auto *timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(intervalMs);
    return timer;
}
}

QKeySequence StandardKeys(QKeySequence::StandardKey key, QKeyCombination fallback)
{
    const QKeySequence keys(key);
    // An empty sequence means the platform binds nothing to this action, so the fallback is used
    // instead.
    return keys.isEmpty() ? QKeySequence(fallback) : keys;
}

QString LanguageItemCaption(const QString &name, const TLanguageMenuItem &item)
{
    const QString own = QString::fromUtf16(item.OwnName);
    // The comparison ignores case. With name "Englisch" for the English item, the own name
    // "English" differs, so the result is "Englisch (English)". With name "english" the name is
    // returned unchanged, and an empty name comes back empty.
    if (name.isEmpty() || name.compare(own, Qt::CaseInsensitive) == 0)
        return name;
    return name + QStringLiteral(" (") + own + u')';
}

void TMainFormDesign::SetupUi(QMainWindow *form)
{
    form->setObjectName(QStringLiteral("MainForm"));

    QMenuBar *menuBar = form->menuBar();
    menuBar->setObjectName(QStringLiteral("MainMenuBar"));

    MM_File = AddMenu(menuBar, "MM_File", QStringLiteral("&File"));
    MM_File_New = AddItem(MM_File, "MM_File_New", QStringLiteral("&New"));
    MM_File_Open = AddItem(MM_File, "MM_File_Open", QStringLiteral("&Open"));
    MM_File_Save = AddItem(MM_File, "MM_File_Save", QStringLiteral("&Save"));
    MM_File_SaveAs = AddItem(MM_File, "MM_File_SaveAs", QStringLiteral("Save &As"));
    MM_File_Compare = AddItem(MM_File, "MM_File_Compare", QStringLiteral("Compare with &Device..."));
    MM_File->addSeparator();
    MM_File_Exit = AddItem(MM_File, "MM_File_Exit", QStringLiteral("&Exit"));
    // The platform's usual keys, shown beside the items.
    MM_File_New->setShortcut(StandardKeys(QKeySequence::New, Qt::CTRL | Qt::Key_N));
    MM_File_Open->setShortcut(StandardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O));
    MM_File_Save->setShortcut(StandardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S));
    MM_File_SaveAs->setShortcut(StandardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    MM_File_Exit->setShortcut(StandardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));
    menuBar->addMenu(MM_File);

    MM_Setting = AddMenu(menuBar, "MM_Setting", QStringLiteral("&Setting"));
    MM_Setting_Com = AddItem(MM_Setting, "MM_Setting_Com", QStringLiteral("&Com Setting"));
    MM_Setting_Language = AddMenu(MM_Setting, "MM_Setting_Language", QStringLiteral("Language"));
    // The group is exclusive, so checking one language unchecks the one checked before.
    LanguageGroup = new QActionGroup(form);
    LanguageGroup->setObjectName(QStringLiteral("LanguageGroup"));
    LanguageGroup->setExclusive(true);
    // LanguageItems is sized from LanguageMenuItems, so every index i here is in range. The
    // captions set at this point are the English names taken from the table.
    for (std::size_t i = 0; i < LanguageMenuItems.size(); ++i) {
        const TLanguageMenuItem &entry = LanguageMenuItems[i];
        QAction *item = MM_Setting_Language->addAction(QLatin1String(entry.Name));
        item->setObjectName(QStringLiteral("MM_Setting_Language_") + QLatin1String(entry.Name));
        item->setCheckable(true);
        // The action's data carries the language code, such as "FRA", for whatever handles the
        // selection.
        item->setData(QLatin1String(entry.Code));
        LanguageGroup->addAction(item);
        LanguageItems[i] = item;
    }
    // English, the table's first entry, starts checked.
    LanguageItems[0]->setChecked(true);
    MM_Setting->addMenu(MM_Setting_Language);
    menuBar->addMenu(MM_Setting);

    MM_Help = AddMenu(menuBar, "MM_Help", QStringLiteral("&Help"));
    MM_Help_Content = AddItem(MM_Help, "MM_Help_Content", QStringLiteral("&Content"));
    MM_Help_ViewLog = AddItem(MM_Help, "MM_Help_ViewLog", QStringLiteral("View Log"));
    MM_Help_About = AddItem(MM_Help, "MM_Help_About", QStringLiteral("&About"));
    menuBar->addMenu(MM_Help);

    ToolBar = new QToolBar(form);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    TB_New = AddToolButton(ToolBar, "TB_New", QStringLiteral("New"), QStyle::SP_FileIcon);
    TB_Open = AddToolButton(ToolBar, "TB_Open", QStringLiteral("Open File"), QStyle::SP_DialogOpenButton);
    TB_Save = AddToolButton(ToolBar, "TB_Save", QStringLiteral("Save File"), QStyle::SP_DialogSaveButton);
    ToolBar->addSeparator();
    TB_ComSetting = AddToolButton(ToolBar, "TB_ComSetting", QStringLiteral("Com Setting"), QStyle::SP_ComputerIcon);
    form->addToolBar(ToolBar);
    // The tool bar and its actions exist and are named, but the bar starts hidden.
    ToolBar->hide();

    BKPanel = new QWidget(form);
    BKPanel->setObjectName(QStringLiteral("BKPanel"));
    auto *layout = new QVBoxLayout(BKPanel);
    // Zero margins and spacing let whatever is put in the background panel fill the whole client
    // area.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    form->setCentralWidget(BKPanel);

    StatusBar = form->statusBar();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // The images are drawn at the form's device pixel ratio, so they are 18 logical pixels yet
    // sharp on scaled screens.
    StatuBarImageList = CreateStatusImages(StatusImageSize, form->devicePixelRatioF());
    constexpr std::array<int, 3> panelWidths{PortPanelWidth, 100, 200};
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        // Panels 0 and 1 (ComPanel and DevicePanel) show pictures from the shared list, while
        // panel 2 (ModelPanel) shows text only. Their starting widths are 100, 100 and 200.
        auto *panel = new TStatusImagePanel(i < 2 ? &StatuBarImageList : nullptr, panelWidths[i], StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusBar->addWidget(panel);
        StatusPanels[i] = panel;
    }

    // Both timers get a 500 ms interval but are not started here.
    ComUnlinkTimer = AddTimer(form, "ComUnlinkTimer", 500);
    DevUnlinkTimer = AddTimer(form, "DevUnlinkTimer", 500);
}
