// Documents reaching the main window from outside its Open dialogs: the file given on the
// command line (a project file as File > Open opens it, a card file on the card-file page,
// an unreadable one with the message the menu gives), and the File menu's recent files.

#include "app/mainform.h"
#include "app/startprogram.h"
#include "core/apppath.h"
#include "device/devicedata.h"
#include "frame/workbenchframe.h"
#include "settings/programoptions.h"
#include "settings/settings.h"
#include "support/programstate.h"
#include "support/scriptedprompter.h"
#include "support/testfiles.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QIcon>
#include <QImage>
#include <QTest>

class TestDocumentFiles : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;
    // Replaced by TakeErrors, so each call to it sees only the messages that came after the
    // previous call.
    std::unique_ptr<TScriptedPrompter> FPrompts;

    // A project file whose monitoring time tells it apart.
    QString ProjectFile(const QString &name, int monTime)
    {
        // Init gives the record its defaults; only MonTime is changed, so a loaded file can be
        // told apart from a fresh window, which shows 30.
        TDevice_VQL27X device;
        device.Init();
        device.MonTime = monTime;
        // Returns the absolute path in the test folder, as the program would receive it on its
        // command line.
        device.SaveToFile(FFolder.FilePath(name));
        return FFolder.FilePath(name);
    }

    QString CardFile(const QString &name, const QStringList &cardNos)
    {
        // Every card gets "01" as its first field and its own number as its second; the two
        // further values passed to SaveCardList are the same fixed strings for every file.
        TCardList cards;
        for (const QString &cardNo : cardNos)
            cards.push_back({cardNo, TCardItem{QStringLiteral("01"), cardNo, QString()}});
        TDevice_VQL27X::SaveCardList(cards, QStringLiteral("00000000"), QStringLiteral("00000000"),
                                     FFolder.FilePath(name));
        return FFolder.FilePath(name);
    }

    // Reads the spin box rather than the record, so it checks what the window shows after loading.
    static int MonTime(const TMainForm &form) { return form.findChild<QSpinBox *>("Edit_MonTime")->value(); }

    static QStringList RecentCaptions(const TMainForm &form)
    {
        QStringList captions;
        // Only visible actions are counted, so entries of the menu that are not in use do not
        // appear.
        for (QAction *item : form.findChild<QMenu *>("MM_File_Recent")->actions())
            if (item->isVisible())
                captions.append(item->text());
        return captions;
    }

    static QStringList Numbered(const QStringList &files)
    {
        QStringList captions;
        // 1-based entries with an ampersand for the mnemonic and native separators; for example,
        // {"/tmp/a.ddx"} on Linux gives {"&1 /tmp/a.ddx"}.
        for (qsizetype i = 0; i < files.size(); ++i)
            captions.append(QStringLiteral("&%1 ").arg(i + 1) + QDir::toNativeSeparators(files[i]));
        return captions;
    }

    // The error texts the prompter saw since the last call.
    QStringList TakeErrors()
    {
        const QStringList errors = FPrompts->MessageTexts(TMessageKind::Error);
        // The old prompter goes first: it uninstalls whichever prompter is installed.
        FPrompts.reset();
        FPrompts = std::make_unique<TScriptedPrompter>();
        return errors;
    }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        PrepareWindowProgramFolder(FFolder.Path());
        FPrompts = std::make_unique<TScriptedPrompter>();
    }

    void cleanup() { FPrompts.reset(); }

    void aProjectFileGivenOpensAsByFileOpen()
    {
        const QString file = ProjectFile("door.ddx", 45);
        // The file is given as the program's command-line argument; QTRY_COMPARE waits because it
        // opens only after the start.
        const TProgramWindows run = StartProgram(file);
        TMainForm *form = run.MainForm.get();
        QTRY_COMPARE(MonTime(*form), 45);
        QCOMPARE(form->windowTitle(), "VQL27-Config - " + QDir::toNativeSeparators(file));
        QVERIFY(!form->WorkbenchFrame()->DataChanged());
        QCOMPARE(RecentProjectFiles(), QStringList{file});

        // Unsaved changes get the save question first; No opens the file.
        form->findChild<QSpinBox *>("Edit_MonTime")->setValue(50);
        // The answer is queued before the question, which the prompter then takes in order.
        FPrompts->Answers.enqueue(IDNO);
        form->OpenDocument(ProjectFile("other.ddx", 55));
        QCOMPARE(FPrompts->MessageTexts(TMessageKind::ConfirmYesNoCancel),
                 QStringList{"The device data has changed. Do you want to save it?"});
        QCOMPARE(MonTime(*form), 55);
    }

    void aCardFileGivenOpensOnTheCardFilePage()
    {
        const QString file = CardFile("cards.acd", {"00001234", "00005678"});
        const TProgramWindows run = StartProgram(file);
        TMainForm *form = run.MainForm.get();
        auto *grid = form->findChild<QTableView *>("Grid_Access");
        QTRY_COMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(form->findChild<QTabWidget *>("WorkPage")->currentWidget()->objectName(), "Page_Access");
        QCOMPARE(form->findChild<QTabWidget *>("AccessPager")->currentWidget()->objectName(), "AccessPager_File");
        QVERIFY(grid->isVisible());
        // A card file is no project file.
        QCOMPARE(RecentProjectFiles(), QStringList{});
        QVERIFY(FPrompts->Messages().isEmpty());
    }

    void anUnreadableFileGetsTheMessageOfTheMenu_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("project file, no XML") << "broken.ddx" << QByteArray("not xml");
        QTest::newRow("project file, other XML") << "other.ddx" << QByteArray("<?xml version=\"1.0\"?><Other/>");
        QTest::newRow("card file, no XML") << "broken.acd" << QByteArray("not xml");
        QTest::newRow("card file, other XML") << "other.acd" << QByteArray("<?xml version=\"1.0\"?><Other/>");
    }

    void anUnreadableFileGetsTheMessageOfTheMenu()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString file = FFolder.FilePath(name);
        WriteTestFile(file, content);
        const bool cardFile = name.endsWith(".acd");

        const TProgramWindows run = StartProgram(file);
        TMainForm *form = run.MainForm.get();
        // Waits for the single error from the start-up open, then takes it away so that the menu's
        // message is compared on its own.
        QTRY_COMPARE(FPrompts->MessageTexts(TMessageKind::Error).size(), 1);
        const QStringList given = TakeErrors();
        // Nothing was loaded: the record keeps its default monitoring time and the window stays
        // unnamed.
        QCOMPARE(MonTime(*form), 30);
        QCOMPARE(form->windowTitle(), "VQL27-Config - Unnamed");

        // The same file is queued for the Open dialog; a card file goes through the card-file
        // page's button and a project file through File > Open.
        FPrompts->FileNames.enqueue(file);
        if (cardFile)
            form->findChild<QPushButton *>("Btn_OpenAccessFile")->click();
        else
            form->findChild<QAction *>("MM_File_Open")->trigger();
        // Both ways give the same error text.
        QCOMPARE(TakeErrors(), given);
        QCOMPARE(RecentProjectFiles(), QStringList{});
    }

    // The readers take a missing file for an empty one; a name from outside the dialogs must
    // not open as an empty document under that name.
    void aMissingFileIsSaidAndNothingOpens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("project file") << "missing.ddx";
        QTest::newRow("card file") << "missing.acd";
    }

    void aMissingFileIsSaidAndNothingOpens()
    {
        QFETCH(QString, name);
        const QString file = FFolder.FilePath(name);
        const TProgramWindows run = StartProgram(file);
        TMainForm *form = run.MainForm.get();
        QTRY_COMPARE(FPrompts->MessageTexts(TMessageKind::Error).size(), 1);
        // Only the start of the message is checked; the text after the file name is not.
        QVERIFY2(FPrompts->MessageTexts(TMessageKind::Error).constFirst().startsWith("Cannot open " + file),
                 qPrintable(FPrompts->MessageTexts(TMessageKind::Error).constFirst()));
        QCOMPARE(form->windowTitle(), "VQL27-Config - Unnamed");
        // Even for a missing card file the window stays on the first page and does not switch to
        // the card-file page.
        QCOMPARE(form->findChild<QTabWidget *>("WorkPage")->currentWidget()->objectName(), "Page_Info");
        QCOMPARE(RecentProjectFiles(), QStringList{});
    }

    // The window and its dialogs carry the package's icon, not the toolkit's.
    void theWindowShowsThePackagesIcon()
    {
        const TProgramWindows run = StartProgram();
        // Compared at 64x64 pixels against the 256x256 image resource, so the check holds whatever
        // size the window icon was built from.
        const QImage shown = run.MainForm->windowIcon().pixmap(64, 64).toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, QIcon(":/vql27config-256.png").pixmap(64, 64).toImage());
        QCOMPARE(QImage(":/vql27config-256.png").size(), QSize(256, 256));
    }

    void theLastEightProjectFilesAreListedInTheOptionsFile()
    {
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(!form->findChild<QMenu *>("MM_File_Recent")->isEnabled());

        QStringList saved;
        // Saves nine files through Save As. Prepending keeps the newest first, so saved runs door9
        // down to door1.
        for (int i = 1; i <= 9; ++i) {
            saved.prepend(FFolder.FilePath(QStringLiteral("door%1.ddx").arg(i)));
            FPrompts->FileNames.enqueue(saved.constFirst());
            form->findChild<QAction *>("MM_File_SaveAs")->trigger();
        }
        // Cut to MaxRecentProjectFiles (eight), which drops door1: the menu should list door9 down
        // to door2.
        saved.resize(MaxRecentProjectFiles);
        QCOMPARE(RecentCaptions(*form), Numbered(saved));
        QVERIFY(form->findChild<QMenu *>("MM_File_Recent")->isEnabled());
        // The list is stored in the options file and not in the configuration file.
        QVERIFY(ReadTestFile(OptionsFilePath()).contains("door9.ddx"));
        QVERIFY(!ReadTestFile(ConfigFilePath()).contains("door"));

        // Choosing one opens it and brings it to the top; Save keeps it there.
        ProjectFile("door4.ddx", 44);
        form->findChild<QAction *>("MM_File_Recent6")->trigger();
        QCOMPARE(MonTime(*form), 44);
        saved.move(5, 0);
        QCOMPARE(RecentCaptions(*form), Numbered(saved));
        // Save leaves door4 at the top, and the stored list matches the menu.
        form->findChild<QAction *>("MM_File_Save")->trigger();
        QCOMPARE(RecentProjectFiles(), saved);

        // The list outlives the window.
        const TProgramWindows again = StartProgram();
        // A second program reads the same options file and shows the same entries.
        QCOMPARE(RecentCaptions(*again.MainForm), Numbered(saved));
        QVERIFY(FPrompts->Messages().isEmpty());
    }

    void aRecentFileThatHasGoneIsSaidAndRemoved()
    {
        const QString kept = ProjectFile("kept.ddx", 40);
        // An ampersand in the name is doubled in the menu caption so that it does not become a
        // mnemonic; the error message shows it single.
        const QString gone = ProjectFile("gone & lost.ddx", 41);
        // Each added file goes to the top, so gone is listed first and kept second.
        QVERIFY(AddRecentProjectFile(kept) && AddRecentProjectFile(gone));
        QVERIFY(QFile::remove(gone));
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QCOMPARE(RecentCaptions(*form), QStringList({"&1 " + QDir::toNativeSeparators(gone).replace("&", "&&"),
                                                      "&2 " + QDir::toNativeSeparators(kept)}));

        form->findChild<QAction *>("MM_File_Recent1")->trigger();
        QCOMPARE(FPrompts->MessageTexts(TMessageKind::Error),
                 QStringList{"The file " + QDir::toNativeSeparators(gone)
                             + " no longer exists. It has been taken off the list of recent files."});
        QCOMPARE(RecentProjectFiles(), QStringList{kept});
        QCOMPARE(RecentCaptions(*form), Numbered({kept}));
        // Nothing was opened, so the window keeps the default monitoring time of 30.
        QCOMPARE(MonTime(*form), 30);
    }

    void aHandEditedListIsCleanedOnReading()
    {
        // The stored list holds an empty entry and a duplicate, with ten more names after them.
        // Reading drops the empty entry and the second /a.ddx and keeps eight: /a, /b, then /f0 to
        // /f5.
        QStringList stored{"/a.ddx", "", "/b.ddx", "/a.ddx"};
        for (int i = 0; i < 10; ++i)
            stored.append(QStringLiteral("/f%1.ddx").arg(i));
        {
            QSettings options(OptionsFilePath(), QSettings::IniFormat);
            options.setValue("RecentFiles/Projects", stored);
        }
        const QStringList expected{"/a.ddx", "/b.ddx", "/f0.ddx", "/f1.ddx", "/f2.ddx", "/f3.ddx", "/f4.ddx", "/f5.ddx"};
        QCOMPARE(RecentProjectFiles(), expected);
        // Adding a name already in the list moves it to the top without a second copy, so the size
        // stays at eight.
        QVERIFY(AddRecentProjectFile("/b.ddx"));
        QCOMPARE(RecentProjectFiles().mid(0, 3), QStringList({"/b.ddx", "/a.ddx", "/f0.ddx"}));
        QCOMPARE(RecentProjectFiles().size(), MaxRecentProjectFiles);
    }
};

QTEST_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
