#pragma once
// The design of the main window: menus, the hidden tool bar, the status bar with its image
// panels, the background panel for the workbench and the status panels' blink timers. Object names
// are the component names the rest of the program and the tests look for.

#include <QKeySequence>
#include <QList>
#include <QPixmap>
#include <QString>

#include <array>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QWidget;
class TStatusImagePanel;

// One item of the language submenu: the code it selects, the text key of its caption, and
// the language's name in itself, shown beside the caption so that a user who chose the
// wrong language by mistake still finds the way back.
struct TLanguageMenuItem
{
    const char *Name; // "English": the item is MM_Setting_Language_English
    const char *Code;
    const char16_t *TextKey;
    const char16_t *OwnName;
};

inline constexpr std::array<TLanguageMenuItem, 10> LanguageMenuItems{{
    {"English", "ENU", u"Language_English", u"English"},
    {"French", "FRA", u"Language_French", u"Fran\u00e7ais"},
    {"German", "DEU", u"Language_German", u"Deutsch"},
    {"Italian", "ITA", u"Language_Italian", u"Italiano"},
    {"Portuguese", "PTG", u"Language_Portuguese", u"Portugu\u00eas"},
    {"Spanish", "ESP", u"Language_Spanish", u"Espa\u00f1ol"},
    {"Turkish", "TRK", u"Language_Turkish", u"T\u00fcrk\u00e7e"},
    {"Slovak", "SKY", u"Language_Slovak", u"Sloven\u010dina"},
    {"Russian", "RUS", u"Language_Russian", u"\u0420\u0443\u0441\u0441\u043a\u0438\u0439"},
    {"Czech", "CSY", u"Language_Czech", u"\u010ce\u0161tina"},
}};

// The caption of a language item: the name in the current language, followed by the
// language's own name when that differs ("Englisch (English)"); empty when the name is.
QString LanguageItemCaption(const QString &name, const TLanguageMenuItem &item);

// The keys of a standard action on this platform; fallback where the platform has none
// (some desktops give none for Save As or Quit).
QKeySequence StandardKeys(QKeySequence::StandardKey key, QKeyCombination fallback);

class TMainFormDesign
{
public:
    // The client area below the menu bar.
    static constexpr int ClientWidth = 926;
    static constexpr int ClientHeight = 608;

    static constexpr int ComPanel = 0;
    static constexpr int DevicePanel = 1;
    static constexpr int ModelPanel = 2;
    // The port panel's narrowest width; it grows with a longer port text.
    static constexpr int PortPanelWidth = 100;

    void SetupUi(QMainWindow *form);

    QMenu *MM_File = nullptr;
    QAction *MM_File_New = nullptr;
    QAction *MM_File_Open = nullptr;
    QAction *MM_File_Save = nullptr;
    QAction *MM_File_SaveAs = nullptr;
    QAction *MM_File_Compare = nullptr;
    QAction *MM_File_Exit = nullptr;
    QMenu *MM_Setting = nullptr;
    QAction *MM_Setting_Com = nullptr;
    QMenu *MM_Setting_Language = nullptr;
    // In the order of LanguageMenuItems; one exclusive group.
    std::array<QAction *, LanguageMenuItems.size()> LanguageItems{};
    QActionGroup *LanguageGroup = nullptr;
    QMenu *MM_Help = nullptr;
    QAction *MM_Help_Content = nullptr;
    QAction *MM_Help_ViewLog = nullptr;
    QAction *MM_Help_About = nullptr;

    QToolBar *ToolBar = nullptr;
    QAction *TB_New = nullptr;
    QAction *TB_Open = nullptr;
    QAction *TB_Save = nullptr;
    QAction *TB_ComSetting = nullptr;

    QStatusBar *StatusBar = nullptr;
    // StatuBarImageList: port open, port closed, device linked, no device (TStatusImage).
    QList<QPixmap> StatuBarImageList;
    std::array<TStatusImagePanel *, 3> StatusPanels{};

    QWidget *BKPanel = nullptr;

    QTimer *ComUnlinkTimer = nullptr;
    QTimer *DevUnlinkTimer = nullptr;
};
