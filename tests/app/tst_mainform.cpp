// The main window driven by object name against the door-station simulator on a
// pseudo-terminal, linked as ports/COMn in a temporary program folder.

#include "app/applicationtitle.h"
#include "app/mainform.h"
#include "app/mainwindowplacement.h"
#include "settings/programoptions.h"
#include "app/splashform.h"
#include "app/startprogram.h"
#include "core/apppath.h"
#include "settings/settings.h"
#include "app/viewlogform.h"
#include "bus/newdeviceevent.h"
#include "bus/rs485commthread.h"
#include "doorstationsim.h"
#include "forms/statusimagepanel.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "support/programstate.h"
#include "support/modaldialog.h"
#include "support/scriptedprompter.h"
#include "support/sharedprogram.h"
#include "support/testfiles.h"
#include "frame/workbenchframe.h"
#include "workbench/pages/trace/tracepage.h"
#include "workbench/reports/report.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {
// Linking takes a link check (every half second) and the model query.
constexpr int LinkWaitMs = 5000;

// Reads the English language file from the source tree. init copies it into each test's folder as
// Language.ENU, and the language tests build their variants from it.
QByteArray EnglishLanguageFile()
{
    return ReadTestFile(QStringLiteral(VQL_SOURCE_DIR "/lang/Language.ENU"));
}

// The English file with some lines replaced (key=text) and some keys left out.
QByteArray LanguageFileFrom(const QByteArray &english, const QList<QByteArray> &replaced, const QList<QByteArray> &dropped = {})
{
    // Splitting on '\n' alone leaves any '\r' at the end of each line. That is why a replaced line
    // below gets a '\r' added before join puts the '\n' back.
    QList<QByteArray> lines = english.split('\n');
    for (QByteArray &line : lines) {
        // The key runs up to and including the first '=', so "Label_MM_File=&File" gives
        // "Label_MM_File=". A line without '=' gets indexOf -1, so left(0) is empty and such a
        // line is never replaced or dropped.
        const QByteArray key = line.left(line.indexOf('=') + 1);
        // A replacement matches by prefix against a key that already ends in '='.
        // "Language_German=Deutsch" therefore hits only the line whose key is exactly
        // "Language_German=", not a longer key with the same start. If two replacements share a
        // key, the later one wins.
        for (const QByteArray &replacement : replaced)
            if (!key.isEmpty() && replacement.startsWith(key))
                line = replacement + '\r';
        // A dropped key's line is emptied rather than removed, so the file keeps its line count
        // and the other lines keep their places.
        for (const QByteArray &drop : dropped)
            if (key == drop + '=')
                line.clear();
    }
    // Rejoined with '\n', the inverse of the split above, so untouched lines come back byte for
    // byte.
    return lines.join('\n');
}

}

// Most tests start their own program in a folder renewed by init, with its own port links and
// language files. The rows of fileItemsHaveTheStandardKeys share one started program instead.
class TestMainForm : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;
    // Recreated in init and reset in cleanup. The answers and file names a test queues, and the
    // messages it records, never carry over into the next test.
    std::unique_ptr<TScriptedPrompter> FPrompts;
    // Only tests that want a station on a port create it. cleanup resets it before the prompter,
    // so the pseudo-terminal goes away with the test.
    std::unique_ptr<TDoorStationSim> FSim;
    // The File menu's keys are looked at in one started program.
    TSharedProgram FKeysProgram;

    // The link a port number maps to inside the test folder; 1 gives <folder>/ports/COM1. Either
    // the simulator starts on it or MissingPort makes it a dangling link.
    QString PortLink(int number) const { return FFolder.FilePath(QStringLiteral("ports/COM%1").arg(number)); }

    // A port number that names a device which is not there.
    void MissingPort(int number) { QVERIFY(QFile::link(FFolder.FilePath("no-such-device"), PortLink(number))); }

    // The defaults describe a station the program accepts. The tests pass other model texts to
    // reach the refused and the not-linked cases.
    void StartSimulator(int number, const QByteArray &model = "VQL27X", char paramVer = '1')
    {
        // A fresh simulator per call; assigning it destroys any earlier one first.
        FSim = std::make_unique<TDoorStationSim>();
        FSim->SetModel(model);
        FSim->SetParamVer(paramVer);
        // Start fails when the link cannot be made, and its error text becomes the failure
        // message.
        QVERIFY2(FSim->Start(PortLink(number)), qPrintable(FSim->ErrorString()));
    }

    // Panels are found by the object name StatusPanel<index>. In these tests index 0 shows the
    // port, 1 the device, and 2 is a third panel that starts empty.
    static TStatusImagePanel *Panel(const TMainForm &form, int index)
    {
        return form.findChild<TStatusImagePanel *>(QStringLiteral("StatusPanel%1").arg(index));
    }
    // Looks up a menu action by object name. The tests dereference the result directly, so a
    // renamed action fails as a crash rather than a comparison.
    static QAction *Item(const TMainForm &form, const QString &name) { return form.findChild<QAction *>(name); }
    // Finds the form's timers by object name: the link monitor and the two blink timers.
    static QTimer *Timer(const TMainForm &form, const char *name) { return form.findChild<QTimer *>(QLatin1String(name)); }
    // The status panels blink every 500 ms; the tests watch them blink ten times as fast.
    static void QuickBlinks(const TMainForm &form)
    {
        // Checking the designed 500 ms first makes sure the tests speed up the timers they expect,
        // not some other interval.
        for (const char *name : {"ComUnlinkTimer", "DevUnlinkTimer"}) {
            QCOMPARE(Timer(form, name)->interval(), 500);
            // At 50 ms a whole blink cycle of a panel fits easily inside QTRY's default wait.
            Timer(form, name)->setInterval(50);
        }
    }
    // Searches only below the workbench frame, where the link labels and the model label live.
    static QLabel *WorkbenchLabel(const TMainForm &form, const char *name)
    {
        return form.WorkbenchFrame()->findChild<QLabel *>(QLatin1String(name));
    }

private slots:
    // Each test starts from an empty folder and a reset program state, so no settings file or
    // language choice survives from the test before.
    void init()
    {
        QVERIFY(FFolder.Renew());
        ResetProgramState(FFolder.Path());
        // The ports folder must exist before MissingPort or StartSimulator creates a ports/COMn
        // link inside it.
        QVERIFY(QDir(FFolder.Path()).mkdir("ports"));
        // English is the only language file unless a test writes more. This is why the German item
        // starts out hidden.
        WriteTestFile(FFolder.FilePath("Language.ENU"), EnglishLanguageFile());
        // A new prompter per test, so the message lists the tests compare start out empty.
        FPrompts = std::make_unique<TScriptedPrompter>();
    }

    void cleanup()
    {
        FSim.reset();
        FPrompts.reset();
    }

    // The program shared by the keyboard-shortcut rows is released once, after the last test.
    void cleanupTestCase() { FKeysProgram.Release(); }

    // Asserts the window layout, the title and the first menu texts right after start-up with no
    // device on the port.
    void startsWithTheDesignAndTitle()
    {
        // A dangling link on COM1 keeps the program from linking, so start-up shows the unlinked
        // state without error dialogs.
        MissingPort(1);
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // The global main-window accessor has to return this very form.
        QCOMPARE(MainForm(), form);
        // The splash window exists but is hidden once the main window is active.
        QVERIFY(run.Splash && !run.Splash->isVisible());
        QCOMPARE(form->objectName(), QStringLiteral("MainForm"));
        QCOMPARE(form->windowTitle(), QStringLiteral("VQL27-Config - Unnamed"));
        QCOMPARE(ApplicationTitle(), form->windowTitle());
        QCOMPARE(form->WorkbenchFrame()->objectName(), QStringLiteral("DefDeviceWorkFrame"));

        // The client area below the menu bar: the workbench's panel and the status bar, at
        // least as large as the design, where the pages are laid out (this screen is small).
        QCOMPARE(form->centralWidget()->width(), 926);
        // The client area plus the status bar, which excludes the menu bar, has to be 608 pixels
        // high.
        QCOMPARE(form->centralWidget()->height() + form->statusBar()->height(), 608);
        // The minimum size equals the size the window opens at, so it cannot be shrunk below its
        // design. The larger maximum checked next lets it grow.
        QCOMPARE(form->minimumSize(), form->size());
        QVERIFY(form->maximumWidth() > 926 && form->maximumHeight() > 608);
        QVERIFY(form->findChild<QWidget *>("ToolBar")->isHidden());
        QCOMPARE(Panel(*form, 2)->Text(), QString());
        // The empty third panel still keeps its 200-pixel width.
        QCOMPARE(Panel(*form, 2)->width(), 200);

        QCOMPARE(Item(*form, "MM_File_SaveAs")->text(), QStringLiteral("&Save As..."));
        QCOMPARE(Item(*form, "MM_Help_ViewLog")->text(), QStringLiteral("&View Log"));
        QCOMPARE(form->findChild<QMenu *>("MM_Setting_Language")->title(), QStringLiteral("&Language"));
        // Only English has a language file here.
        QVERIFY(Item(*form, "MM_Setting_Language_English")->isChecked());
        QVERIFY(Item(*form, "MM_Setting_Language_English")->isVisible());
        QVERIFY(!Item(*form, "MM_Setting_Language_German")->isVisible());
    }

    // Asserts that an unusable settings file is reported once and that start-up still goes on with
    // default settings.
    void startUpReportsAnUnusableSettingsFileOnce()
    {
        // A folder where the settings file belongs can be neither read nor replaced.
        QVERIFY(QDir(FFolder.Path()).mkdir("Config.xml"));
        // The missing port keeps link errors away, so the one settings error is the only message.
        MissingPort(1);
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QuickBlinks(*form);
        // The spy is attached before the window is active, so the first monitor pass cannot be
        // missed.
        QSignalSpy monitorPasses(Timer(*form, "RS485MonTimer"), &QTimer::timeout);
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTRY_COMPARE(FPrompts->Messages().size(), 1);
        QCOMPARE(FPrompts->Messages().constFirst().MessageKind, TMessageKind::Error);
        QVERIFY2(FPrompts->Messages().constFirst().Text.contains(QStringLiteral("Config.xml")),
                 qPrintable(FPrompts->Messages().constFirst().Text));
        // Start-up is over once the link monitor runs.
        QTRY_VERIFY(monitorPasses.count() >= 1);
        // Still one message after the monitor has run: no later step reports the settings file
        // again.
        QCOMPARE(FPrompts->Messages().size(), 1);
        // With no readable settings the program falls back to port 1.
        QCOMPARE(ComPortNum, 1);
        QCOMPARE(form->windowTitle(), QStringLiteral("VQL27-Config - Unnamed"));
    }

    // Asserts that both status panels blink and the workbench shows the unlinked state while the
    // port has no device behind it.
    void withoutPortBothPanelsBlink()
    {
        MissingPort(1);
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QuickBlinks(*form);
        QSignalSpy cleared(form, &TMainForm::DevInfoCleared);
        QVERIFY(QTest::qWaitForWindowActive(form));
        // The comm thread exists even though its port cannot be opened.
        QVERIFY(form->CommThread());
        QVERIFY(Timer(*form, "RS485MonTimer")->isActive());
        QTRY_VERIFY(Timer(*form, "ComUnlinkTimer")->isActive());
        QVERIFY(Timer(*form, "DevUnlinkTimer")->isActive());

        // Panel 0 blinks between image 1 and no image (-1), panel 1 between image 3 and no image.
        // The first QTRY waits for the blank phase and the second for the image to come back.
        for (int panel : {0, 1}) {
            const int image = panel == 0 ? 1 : 3;
            QTRY_COMPARE(Panel(*form, panel)->ImageIndex(), -1);
            // During the blank phase the text is blanked too, not just the image.
            QCOMPARE(Panel(*form, panel)->Text(), QString());
            QTRY_COMPARE(Panel(*form, panel)->ImageIndex(), image);
            QCOMPARE(Panel(*form, panel)->Text(), panel == 0 ? QStringLiteral("COM1: not present") : QStringLiteral("Device"));
        }
        // The tooltip names both the port link and the path it points to, so the user sees where
        // ports/COM1 leads.
        QCOMPARE(Panel(*form, 0)->toolTip(), QStringLiteral("COM1 is ports/COM1 \u2192 %1: not present.")
                                                 .arg(FFolder.FilePath("no-such-device")));
        QVERIFY(WorkbenchLabel(*form, "Label_PDevUnLink")->isVisible());
        QVERIFY(!WorkbenchLabel(*form, "Label_PDevLink")->isVisible());
        QVERIFY(!form->DeviceLinked());
        // Without a linked station the parameter version stays '0'.
        QCOMPARE(form->ParamVer(), '0');
        QCOMPARE(WorkbenchLabel(*form, "Label_Model")->text(), QStringLiteral("Unknown"));
        // Once on entering the closed state, not on every tick.
        QCOMPARE(cleared.count(), 1);
    }

    // Asserts that a VQL27X station on the port links and that the panels and workbench labels
    // then stay steady.
    void linksAVql27xDoorStation()
    {
        // A model text with a suffix after "VQL27X" still counts as the accepted model.
        StartSimulator(1, "VQL27X-2", '1');
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QSignalSpy monitorPasses(Timer(*form, "RS485MonTimer"), &QTimer::timeout);
        QVERIFY(QTest::qWaitForWindowActive(form));
        // Linking needs a link check and the model query, so it can take longer than QTRY's
        // default wait.
        QTRY_VERIFY_WITH_TIMEOUT(form->DeviceLinked(), LinkWaitMs);
        QCOMPARE(form->ParamVer(), '1');
        // Linked, the device panel shows image 2 and the port panel image 0; both blink timers are
        // stopped.
        QTRY_COMPARE(Panel(*form, 1)->ImageIndex(), 2);
        QCOMPARE(Panel(*form, 0)->ImageIndex(), 0);
        QVERIFY(!Timer(*form, "ComUnlinkTimer")->isActive());
        QVERIFY(!Timer(*form, "DevUnlinkTimer")->isActive());
        // The workbench was told (once the new station's read, if it runs, is over): it
        // read the new device's information.
        QTRY_VERIFY(WorkbenchLabel(*form, "Label_PDevLink")->isVisible());
        QVERIFY(!WorkbenchLabel(*form, "Label_PDevUnLink")->isVisible());
        // The model label only changes after the workbench has read the device information, hence
        // the longer timeout.
        QTRY_COMPARE_WITH_TIMEOUT(WorkbenchLabel(*form, "Label_Model")->text(), QStringLiteral("VQL27X-2"), LinkWaitMs);
        QVERIFY(FPrompts->Messages().isEmpty());

        // Steady: the images stay while the monitor passes over two blink periods.
        const int passesBefore = int(monitorPasses.count());
        // The blink timer is not sped up here. If the monitor ran every 500 ms this would give 1,
        // and the test would wait for 2 passes. max(2, …) also covers a monitor slower than a
        // blink, where the integer division gives 0.
        const int passesPerBlink = Timer(*form, "DevUnlinkTimer")->interval() / Timer(*form, "RS485MonTimer")->interval();
        QTRY_VERIFY_WITH_TIMEOUT(monitorPasses.count() >= passesBefore + std::max(2, 2 * passesPerBlink), LinkWaitMs);
        QCOMPARE(Panel(*form, 0)->ImageIndex(), 0);
        QCOMPARE(Panel(*form, 1)->ImageIndex(), 2);
    }

    // Asserts that a VQL27 station of another model links at the thread level but is not taken as
    // the linked device.
    void anotherVql27ModelIsNoLinkedDevice()
    {
        StartSimulator(1, "VQL27A", '1');
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QuickBlinks(*form);
        QSignalSpy cleared(form, &TMainForm::DevInfoCleared);
        QSignalSpy blinks(Timer(*form, "DevUnlinkTimer"), &QTimer::timeout);
        QVERIFY(QTest::qWaitForWindowActive(form));
        const TRS485CommThread *thread = form->CommThread();
        // The thread has linked and knows the model, yet the form, checked next, does not count it
        // as its device.
        QTRY_VERIFY_WITH_TIMEOUT(thread->DeviceLinked() && thread->DeviceType() == QStringLiteral("VQL27A"), LinkWaitMs);
        QVERIFY(!form->DeviceLinked());
        QTRY_COMPARE(Panel(*form, 0)->ImageIndex(), 0);
        QVERIFY(Timer(*form, "DevUnlinkTimer")->isActive());
        // The device panel keeps blinking between no image and image 3, as it does with no station
        // at all.
        QTRY_COMPARE(Panel(*form, 1)->ImageIndex(), -1);
        QTRY_COMPARE(Panel(*form, 1)->ImageIndex(), 3);
        QVERIFY(WorkbenchLabel(*form, "Label_PDevUnLink")->isVisible());
        // "VQL27" is the right family: the workbench asks for the device information.
        const auto askedForInformation = [&] {
            const QList<TSimReceivedFrame> frames = FSim->ReceivedFrames();
            // Any frame with code 0x31 received by the simulator counts as the workbench's
            // information request.
            return std::any_of(frames.begin(), frames.end(), [](const TSimReceivedFrame &frame) { return frame.Code == 0x31; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(askedForInformation(), LinkWaitMs);
        QVERIFY(FPrompts->MessageTexts(TMessageKind::Error).isEmpty());
        // Entering the open port without a device, once, however long it blinks.
        const int blinksBefore = int(blinks.count());
        QTRY_VERIFY(blinks.count() >= blinksBefore + 2);
        QCOMPARE(cleared.count(), 1);
    }

    // Asserts that a station of another family gets one error message, and that short or empty
    // model replies are handled without extra prompts.
    void aForeignDoorStationIsRefused()
    {
        StartSimulator(1, "VQL31", '1');
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // The exact error text. The check after it makes sure it is also the only message shown.
        const QStringList refused{QStringLiteral("Invalid device model. Please connect a VQL27X door station.")};
        QTRY_COMPARE_WITH_TIMEOUT(FPrompts->MessageTexts(TMessageKind::Error), refused, LinkWaitMs);
        QCOMPARE(FPrompts->Messages().size(), 1);
        QCOMPARE(FPrompts->Messages().constFirst().Caption, QStringLiteral("Error"));

        // A model text shorter than the family name is refused as well; an event without a
        // reply is ignored.
        auto shortModel = std::make_unique<TDeviceCmd_37_R>();
        // "VQL2" is one character shorter than the family prefix "VQL27", so even a prefix
        // comparison cannot accept it.
        shortModel->Modal = QStringLiteral("VQL2");
        // Posting straight to the session replays what the comm thread sends after a model query,
        // without the simulator.
        QCoreApplication::postEvent(&form->Session(), new TNewDeviceEvent(std::move(shortModel)));
        // An event with no reply object must be skipped without a message.
        QCoreApplication::postEvent(&form->Session(), new TNewDeviceEvent(nullptr));
        // The short model is refused with a second error.
        QTRY_COMPARE(FPrompts->Messages().size(), 2);
        // Flushes any NewDevice events still queued, so the null event has certainly been handled
        // before the count is checked again.
        QCoreApplication::sendPostedEvents(&form->Session(), TNewDeviceEvent::EventType);
        QCOMPARE(FPrompts->Messages().size(), 2);
    }

    // Asserts that choosing German from the menu retranslates the window, is written to the
    // settings file and is restored by a restart.
    void languageChoiceIsSavedAndRestored()
    {
        const QByteArray english = EnglishLanguageFile();
        // Five keys replaced in a copy of English: enough to see the File menu, the item's own
        // name, a status text and the two combo texts change.
        WriteTestFile(FFolder.FilePath("Language.DEU"),
                      LanguageFileFrom(english, {"Label_MM_File=&Datei", "Language_German=Deutsch", "APP_StatusPortNotPresent=fehlt",
                                                 "Label_Disabled=Aus", "Label_Enabled=Ein"}));
        MissingPort(1);
        {
            const TProgramWindows run = StartProgram();
            TMainForm *form = run.MainForm.get();
            QVERIFY(QTest::qWaitForWindowActive(form));
            QAction *german = Item(*form, "MM_Setting_Language_German");
            QVERIFY(german->isVisible());
            auto *monSpeak = form->findChild<QComboBox *>("CB_MonSpeak");
            // The combo keeps its selected index across the switch and shows the German text for
            // it, "Aus" from Label_Disabled.
            monSpeak->setCurrentIndex(0);
            german->trigger();
            QCOMPARE(monSpeak->currentIndex(), 0);
            QCOMPARE(monSpeak->currentText(), QStringLiteral("Aus"));
            QVERIFY(german->isChecked());
            QVERIFY(!Item(*form, "MM_Setting_Language_English")->isChecked());
            QCOMPARE(form->findChild<QMenu *>("MM_File")->title(), QStringLiteral("&Datei"));
            QCOMPARE(german->text(), QStringLiteral("Deutsch"));
            // The switch writes the settings file at once, with the port settings beside the
            // language code.
            QCOMPARE(XmlOutline(ReadTestFile(ConfigFilePath())),
                     (QStringList{"0 Root", "1 ComPort PortNum=1 BaudRate=9615", "1 Language Language=DEU"}));
            // Status texts follow at their next showing.
            QTRY_COMPARE(Panel(*form, 0)->Text(), QStringLiteral("COM1: fehlt"));
        }

        // A restart reads the choice back.
        ResetProgramState(FFolder.Path());
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(GetLanguageCode(), QStringLiteral("DEU"));
        QVERIFY(Item(*form, "MM_Setting_Language_German")->isChecked());
        QCOMPARE(form->findChild<QMenu *>("MM_File")->title(), QStringLiteral("&Datei"));

        // Switching back to English writes ENU as the last element of the settings file.
        Item(*form, "MM_Setting_Language_English")->trigger();
        QCOMPARE(form->findChild<QMenu *>("MM_File")->title(), QStringLiteral("&File"));
        QCOMPARE(XmlOutline(ReadTestFile(ConfigFilePath())).last(), QStringLiteral("1 Language Language=ENU"));
    }

    // The shipped Russian file: one menu click turns every open page, grid header and report
    // into Russian, and the choice outlives a restart.
    void russianFromTheMenuChangesEveryOpenWindow()
    {
        // The shipped Russian file itself, not a derived copy, so real translations are checked.
        WriteTestFile(FFolder.FilePath("Language.RUS"), ReadTestFile(QStringLiteral(VQL_SOURCE_DIR "/lang/Language.RUS")));
        MissingPort(1);
        // Column titles come from the model's horizontal header data, which is what the grid
        // header shows.
        const auto columnTitles = [](const TMainForm &form, const char *grid) {
            const QAbstractItemModel *model = form.findChild<QTableView *>(QLatin1String(grid))->model();
            QStringList titles;
            for (int column = 0; column < model->columnCount(); ++column)
                titles.append(model->headerData(column, Qt::Horizontal).toString());
            return titles;
        };
        // Used before and after the restart: the menu, tab texts, labels, combo, grid headers and
        // the trace report's title all have to be Russian.
        const auto checkRussian = [&](const TMainForm &form) {
            QVERIFY(Item(form, "MM_Setting_Language_Russian")->isChecked());
            QCOMPARE(form.findChild<QMenu *>("MM_File")->title(), QStringLiteral("&Файл"));
            QCOMPARE(Item(form, "MM_Setting_Language_Russian")->text(), QStringLiteral("Русский"));
            const auto *pages = form.findChild<QTabWidget *>("WorkPage");
            QCOMPARE(pages->tabText(pages->indexOf(form.findChild<QWidget *>("Page_Info"))), QStringLiteral("Информация"));
            const auto *accessPager = form.findChild<QTabWidget *>("AccessPager");
            QCOMPARE(accessPager->tabText(accessPager->indexOf(form.findChild<QWidget *>("AccessPager_File"))),
                     QStringLiteral("Операции с файлом"));
            QCOMPARE(WorkbenchLabel(form, "Label_Model")->text(), QStringLiteral("Неизвестно"));
            // The combo is set to index 1 before each check. The restarted program has new
            // widgets, so the test sets it again after the restart.
            QCOMPARE(form.findChild<QComboBox *>("CB_MonSpeak")->currentText(), QStringLiteral("Включено"));
            QVERIFY(columnTitles(form, "Grid_Trace").contains(QStringLiteral("Адрес источника")));
            QVERIFY(columnTitles(form, "Grid_RoomTable").contains(QStringLiteral("Адрес монитора")));
            QCOMPARE(form.findChild<TTracePage *>()->TraceReport().Layout().Title(), QStringLiteral("Трассировка шины"));
        };
        {
            const TProgramWindows run = StartProgram();
            TMainForm *form = run.MainForm.get();
            QVERIFY(QTest::qWaitForWindowActive(form));
            form->findChild<QComboBox *>("CB_MonSpeak")->setCurrentIndex(1);
            // Column 3 of the trace grid is in English before the switch, so the Russian check
            // afterwards shows an actual change.
            QCOMPARE(columnTitles(*form, "Grid_Trace").at(3), QStringLiteral("Source Address"));
            Item(*form, "MM_Setting_Language_Russian")->trigger();
            checkRussian(*form);
            QCOMPARE(XmlOutline(ReadTestFile(ConfigFilePath())).last(), QStringLiteral("1 Language Language=RUS"));
        }

        ResetProgramState(FFolder.Path());
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(GetLanguageCode(), QStringLiteral("RUS"));
        form->findChild<QComboBox *>("CB_MonSpeak")->setCurrentIndex(1);
        checkRussian(*form);
    }

    // An item shows only when the current language file names it and a file for its code exists in
    // the folder.
    void languageItemsNeedANameAndAFile_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("visible");
        QTest::newRow("named, with its file") << true << "Language.TRK" << true;
        // The file is found even when its name is in lower case.
        QTest::newRow("named, file in lower case") << true << "language.trk" << true;
        // The Turkish file exists, but the English file no longer has the Language_Turkish key, so
        // the item stays hidden.
        QTest::newRow("no name in the current file") << false << "Language.TRK" << false;
        // The key is there, but no file.
        QTest::newRow("named, no file") << true << QString() << false;
    }
    void languageItemsNeedANameAndAFile()
    {
        QFETCH(bool, named);
        QFETCH(QString, fileName);
        QFETCH(bool, visible);
        const QByteArray english = EnglishLanguageFile();
        // Overwrites the Language.ENU written by init with a copy that lacks the Turkish name.
        if (!named)
            WriteTestFile(FFolder.FilePath("Language.ENU"), LanguageFileFrom(english, {}, {"Language_Turkish"}));
        // Only the file's name matters here; its content is the English text.
        if (!fileName.isEmpty())
            WriteTestFile(FFolder.FilePath(fileName), english);
        MissingPort(1);
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(Item(*form, "MM_Setting_Language_Turkish")->isVisible(), visible);
        // English, the current language, shows in every row.
        QVERIFY(Item(*form, "MM_Setting_Language_English")->isVisible());
    }

    // Every shipped language, chosen in turn: each item still names its language in that
    // language, so a user who picked one they cannot read finds the way back.
    void languageItemsShowTheirOwnNames()
    {
        // All shipped language files go into the folder, so every item can be shown and chosen.
        CopyShippedLanguageFiles(FFolder.Path());
        MissingPort(1);
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        const auto itemOf = [&](const TLanguageMenuItem &entry) {
            return Item(*form, QStringLiteral("MM_Setting_Language_") + QLatin1String(entry.Name));
        };
        // With English current, an item shows its English name followed by its own name in
        // parentheses.
        QCOMPARE(itemOf(LanguageMenuItems[2])->text(), QStringLiteral("German (Deutsch)"));
        for (const TLanguageMenuItem &chosen : LanguageMenuItems) {
            itemOf(chosen)->trigger();
            QCOMPARE(GetLanguageCode(), QLatin1String(chosen.Code));
            for (const TLanguageMenuItem &entry : LanguageMenuItems) {
                const QString own = QString::fromUtf16(entry.OwnName);
                const QString text = itemOf(entry)->text();
                QVERIFY2(itemOf(entry)->isVisible(), qPrintable(text));
                // In every language an item either is its own name or ends in " (own name)", so
                // the own name is always readable.
                QVERIFY2(text == own || text.endsWith(QStringLiteral(" (") + own + u')'),
                         qPrintable(QLatin1String(chosen.Code) + QStringLiteral(": ") + text));
            }
            // The item of the current language shows only its own name, with nothing before it.
            QCOMPARE(itemOf(chosen)->text(), QString::fromUtf16(chosen.OwnName));
        }
        // After the loop the last language in the list is current. The English item then shows
        // that language's word for English with "(English)" after it.
        QCOMPARE(itemOf(LanguageMenuItems[0])->text(), QStringLiteral("Angli\u010dtina (English)"));
    }

    // Asserts that Cancel in the port dialog changes nothing and that OK saves the port and
    // restarts the comm thread on it.
    void portSettingsCancelAndOk()
    {
        StartSimulator(1);
        // COM1 has the station and COM2 is a dangling link, so the dialog has a second port to
        // choose.
        MissingPort(2);
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTRY_VERIFY_WITH_TIMEOUT(form->DeviceLinked(), LinkWaitMs);
        // Kept so the test can show that Cancel leaves the settings file byte for byte unchanged.
        const QByteArray config = ReadTestFile(ConfigFilePath());
        // The thread pointer is kept so the test can show that Cancel leaves the running thread in
        // place.
        const TRS485CommThread *firstThread = form->CommThread();

        QString portState;
        // The handler runs once the modal dialog is shown. The dialog's exec returns when the
        // handler clicks a button, so trigger below returns after that.
        WhenModalShown([&](QWidget *dialog) {
            portState = dialog->findChild<QLabel *>("Label_PortState")->text();
            dialog->findChild<QComboBox *>("Edit_ComPort")->setCurrentIndex(1);
            QTest::mouseClick(dialog->findChild<QPushButton *>("Btn_Cancel"), Qt::LeftButton);
        });
        Item(*form, "MM_Setting_Com")->trigger();
        // The current port is described as held by this program itself.
        QVERIFY2(portState.contains(QStringLiteral("in use by this program")), qPrintable(portState));
        QCOMPARE(ReadTestFile(ConfigFilePath()), config);
        QCOMPARE(ComPortNum, 1);
        QCOMPARE(form->CommThread(), firstThread);
        QVERIFY(form->DeviceLinked());

        // OK on a port without a device: saved, and a new thread works on it.
        QSignalSpy cleared(form, &TMainForm::DevInfoCleared);
        WhenModalShown([&](QWidget *dialog) {
            // Index 1 is what ends up as port 2, as the ComPortNum check below shows. The state
            // label is read after choosing it.
            dialog->findChild<QComboBox *>("Edit_ComPort")->setCurrentIndex(1);
            portState = dialog->findChild<QLabel *>("Label_PortState")->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>("Btn_OK"), Qt::LeftButton);
        });
        Item(*form, "MM_Setting_Com")->trigger();
        QVERIFY2(portState.contains(QStringLiteral("not present")), qPrintable(portState));
        QCOMPARE(ComPortNum, 2);
        QCOMPARE(XmlOutline(ReadTestFile(ConfigFilePath())),
                 (QStringList{"0 Root", "1 ComPort PortNum=2 BaudRate=9615", "1 Language Language=ENU"}));
        QVERIFY(form->CommThread());
        // OK replaced the thread with one on port 2, and the settings file now holds PortNum=2.
        QCOMPARE(form->CommThread()->ComPort(), 2);
        QVERIFY(!form->DeviceLinked());
        QTRY_VERIFY(Timer(*form, "ComUnlinkTimer")->isActive());
        // The workbench hears of it once no action is under way.
        QTRY_COMPARE(cleared.count(), 1);
    }

    // Asserts that View Log shows the traffic up to now and, the second time, only lines that came
    // after the first viewing.
    void viewLogShowsOnlyNewLines()
    {
        StartSimulator(1);
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTRY_VERIFY_WITH_TIMEOUT(form->DeviceLinked(), LinkWaitMs);
        // With writing turned off after the link, no new lines arrive, so the second viewing has
        // to come out empty.
        form->CommThread()->SetWriteLog(false);

        QStringList shown;
        // Records the rows shown, then closes with OK so the trigger call can return.
        auto takeLog = [&](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("View Log"));
            shown.append(static_cast<TViewLogForm *>(dialog)->ShownRows().join(u'\n'));
            QTest::mouseClick(dialog->findChild<QPushButton *>("Btn_OK"), Qt::LeftButton);
        };
        WhenModalShown(takeLog);
        Item(*form, "MM_Help_ViewLog")->trigger();
        QTRY_COMPARE(shown.size(), 1);
        // Waits until the first dialog is gone before the next handler is queued, so each viewing
        // gets its own handler.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        WhenModalShown(takeLog);
        Item(*form, "MM_Help_ViewLog")->trigger();
        QTRY_COMPARE(shown.size(), 2);
        // The link poll and its answer, and the model query (command 0x37), each decoded
        // with the way it went.
        const auto hasRow = [&](const char *pattern) {
            return shown[0].contains(QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::MultilineOption));
        };
        // Rows are tab-separated: direction, a number, the decoded name or command, and the bytes.
        // A link poll has an empty field before its byte.
        QVERIFY2(hasRow("^Sent\t\\d+\tLink poll\t\t0A$"), qPrintable(shown[0].left(300)));
        QVERIFY(hasRow("^Received\t\\d+\tLink answer\t\t0B$"));
        // The sent model query has a 0 in its fourth field and bytes beginning "02 37".
        QVERIFY(hasRow("^Sent\t\\d+\t37\t0\t02 37 "));
        QVERIFY(hasRow("^Received\t\\d+\t37\t"));
        QCOMPARE(shown[1], QString());
    }

    void helpAboutShowsTheVersion()
    {
        MissingPort(1);
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(Item(*form, "MM_Help_About")->text(), QStringLiteral("&About"));
        Item(*form, "MM_Help_About")->trigger();
        // The version comes from the VQL_VERSION macro the build defines, so the text follows the
        // build.
        QCOMPARE(FPrompts->MessageTexts(TMessageKind::Info),
                 QStringList{QStringLiteral("VQL27-Config, version " VQL_VERSION)});
    }

    // Asserts that New asks about unsaved data and only resets the device after the user declines
    // to save.
    void fileNewAsksAboutUnsavedData()
    {
        MissingPort(1);
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto *monTime = form->findChild<QSpinBox *>("Edit_MonTime");
        // Changing a parameter marks the device data as changed, which is what makes New ask.
        monTime->setValue(45);
        form->SetDocumentTitle(QStringLiteral("/somewhere/door.ddx"));

        // Yes, then the save dialog cancelled: New does not happen.
        FPrompts->Answers.enqueue(IDYES);
        Item(*form, "MM_File_New")->trigger();
        QCOMPARE(FPrompts->FileDialogTitles(), QStringList{QStringLiteral("Save Project File")});
        QCOMPARE(monTime->value(), 45);
        QCOMPARE(form->windowTitle(), QStringLiteral("VQL27-Config - /somewhere/door.ddx"));

        // No: the changes are dropped and the device starts anew.
        FPrompts->Answers.enqueue(IDNO);
        Item(*form, "MM_File_New")->trigger();
        // No resets the parameter to 30 and clears the changed flag and the document name.
        QCOMPARE(monTime->value(), 30);
        QVERIFY(!form->WorkbenchFrame()->DataChanged());
        QCOMPARE(form->windowTitle(), QStringLiteral("VQL27-Config - Unnamed"));
        QCOMPARE(ApplicationTitle(), form->windowTitle());
        // Two New attempts, one question each.
        QCOMPARE(FPrompts->MessageTexts(TMessageKind::ConfirmYesNoCancel).size(), 2);
    }

    // Asserts that a cancelled save keeps the window and the bus running, and that No lets it
    // close.
    void closingWithUnsavedDataCanBeCancelled()
    {
        StartSimulator(1);
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTRY_VERIFY_WITH_TIMEOUT(form->DeviceLinked(), LinkWaitMs);
        form->findChild<QSpinBox *>("Edit_MonTime")->setValue(45);
        QVERIFY(form->WorkbenchFrame()->DataChanged());

        // Yes to saving, then the file dialog cancelled: the window stays, and so does the bus.
        FPrompts->Answers.enqueue(IDYES);
        // close() returns false when the close is refused, and every part of the link stays in
        // place.
        QVERIFY(!form->close());
        QCOMPARE(FPrompts->MessageTexts(TMessageKind::ConfirmYesNoCancel),
                 QStringList{QStringLiteral("The device data has changed. Do you want to save it?")});
        QCOMPARE(FPrompts->FileDialogTitles(), QStringList{QStringLiteral("Save Project File")});
        QVERIFY(form->isVisible());
        QVERIFY(form->CommThread() && form->CommThread()->IsRunning());
        QVERIFY(Timer(*form, "RS485MonTimer")->isActive());
        QVERIFY(form->DeviceLinked());

        // No discards the changes.
        FPrompts->Answers.enqueue(IDNO);
        QVERIFY(form->close());
        // Closing destroys the comm thread.
        QVERIFY(!form->CommThread());
    }

    // The question about unsaved device data: Yes saves, No discards, Cancel stays.
    void closeQuestionAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Yes") << IDYES << true << true;
        QTest::newRow("No") << IDNO << true << false;
        QTest::newRow("Cancel") << IDCANCEL << false << false;
    }
    void closeQuestionAnswers()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        MissingPort(1);
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->findChild<QSpinBox *>("Edit_MonTime")->setValue(45);
        const QString project = FFolder.FilePath("door.ddx");
        FPrompts->Answers.enqueue(answer);
        // The file name is queued for every row, but only Yes asks for it.
        FPrompts->FileNames.enqueue(project);

        QCOMPARE(form->close(), closes);
        QCOMPARE(FPrompts->MessageTexts(TMessageKind::ConfirmYesNoCancel),
                 QStringList{QStringLiteral("The device data has changed. Do you want to save it?")});
        QCOMPARE(QFile::exists(project), saved);
        QCOMPARE(form->isVisible(), !closes);
        // The comm thread and the monitor outlive a refused close and stop with a completed one.
        QCOMPARE(form->CommThread() != nullptr, !closes);
        QCOMPARE(Timer(*form, "RS485MonTimer")->isActive(), !closes);
        if (!closes)
            QVERIFY(form->WorkbenchFrame()->DataChanged());
    }

    // Asserts that closing stops the comm thread, the link monitor and a running reader scan.
    void closingStopsTheBus()
    {
        StartSimulator(1);
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTRY_VERIFY_WITH_TIMEOUT(form->DeviceLinked(), LinkWaitMs);
        // A reader scan running on the card-file page stops with the window.
        auto *scan = form->findChild<QCheckBox *>("Chk_ScanFromDevice");
        auto *scanTimer = form->WorkbenchFrame()->findChild<QTimer *>("ScanTimer");
        // Both the check box and its timer are set, so the test shows that closing resets each of
        // them.
        scan->setChecked(true);
        scanTimer->start();
        QVERIFY(form->close());
        QVERIFY(!form->CommThread());
        QVERIFY(!Timer(*form, "RS485MonTimer")->isActive());
        QVERIFY(!scan->isChecked());
        QVERIFY(!scanTimer->isActive());
        // Closing with no changed data asks nothing.
        QVERIFY(FPrompts->Messages().isEmpty());
    }

    void fileItemsHaveTheStandardKeys_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("keys");
        // The platform's own keys where it has them.
        QTest::newRow("New") << "MM_File_New" << StandardKeys(QKeySequence::New, Qt::CTRL | Qt::Key_N);
        QTest::newRow("Open") << "MM_File_Open" << StandardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O);
        QTest::newRow("Save") << "MM_File_Save" << StandardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S);
        QTest::newRow("Save As") << "MM_File_SaveAs"
                                 << StandardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QTest::newRow("Exit") << "MM_File_Exit" << StandardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q);
    }
    void fileItemsHaveTheStandardKeys()
    {
        QFETCH(QString, item);
        QFETCH(QKeySequence, keys);
        // One program shared by all rows and released in cleanupTestCase, so the rows do not start
        // a window each.
        TMainForm *form = &FKeysProgram.Window();
        QVERIFY(!keys.isEmpty());
        QCOMPARE(Item(*form, item)->shortcut(), keys);
        // A language change keeps them.
        form->ApplyLanguage();
        QCOMPARE(Item(*form, item)->shortcut(), keys);
    }

    // The size and place the window had when it closed come back with the next run.
    void theWindowKeepsItsSizeAndPlace()
    {
        MissingPort(1);
        {
            const TProgramWindows run = StartProgram();
            QVERIFY(QTest::qWaitForWindowExposed(run.MainForm.get()));
            // Closing the window is what stores its geometry for the next run.
            QVERIFY(run.MainForm->close());
        }
        // Some geometry was stored by the close above.
        QVERIFY(MainWindowGeometry().size() > 0);

        // This screen is smaller than the main window: a window that fits it shows the
        // keeping and the restoring.
        QWidget closed;
        // 500 by 400 at (60, 50) fits the screen, so the window manager keeps it as given and the
        // two geometries can be compared exactly.
        closed.setGeometry(QRect(60, 50, 500, 400));
        closed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&closed));
        SaveMainWindowPlacement(closed);
        QWidget next;
        // A fresh widget takes the stored placement; its geometry has to equal the saved one.
        RestoreMainWindowPlacement(next);
        QCOMPARE(next.geometry(), closed.geometry());
    }

    void theFirstSizeSuitsTheScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("size");
        // The expected sizes match three quarters of the available size, kept between the design
        // size 926 by 630 and one and a half times it. 800 by 600 gives 600 by 450, raised to 926
        // by 630.
        QTest::newRow("smaller than the window") << QSize(800, 600) << QSize(926, 630);
        // 1280 by 900 times 0.75 is 960 by 675, which lies between the bounds.
        QTest::newRow("a little larger") << QSize(1280, 900) << QSize(960, 675);
        // 2560 by 1400 times 0.75 is 1920 by 1050, capped at 1.5 times the design: 1389 by 945.
        QTest::newRow("large") << QSize(2560, 1400) << QSize(1389, 945);
    }
    void theFirstSizeSuitsTheScreen()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, size);
        QCOMPARE(FirstWindowSize(QSize(926, 630), available), size);
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
