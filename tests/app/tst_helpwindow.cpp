// The help window: the manual's chapters inside the program, opened by Help > Content and
// by F1 at the chapter of what is in front, with contents and search; the PDF is offered
// for printing; and when the chapters are missing the program says where it looked.

#include "app/helpwindow.h"
#include "app/mainform.h"
#include "app/startprogram.h"
#include "frame/workbenchframe.h"
#include "support/modaldialog.h"
#include "support/programstate.h"
#include "support/scriptedprompter.h"
#include "support/testfiles.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

#include <memory>

namespace {

// Receives the documents the desktop would open.
class TUrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl &url) { Opened.append(url); }
};

}

class TestHelpWindow : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;
    std::unique_ptr<TScriptedPrompter> FPrompts;
    std::unique_ptr<TUrlCatcher> FCatcher;

    // A small manual beside the program: two chapters, one with a picture.
    void WriteManual()
    {
        QVERIFY(QDir(FFolder.Path()).mkpath("manual/shots"));
        WriteTestFile(FFolder.FilePath("manual/book.txt"),
                      "title: VQL27-Config\nchapter: getting-started.md\nchapter: page-debug.md\n");
        WriteTestFile(FFolder.FilePath("manual/getting-started.md"),
                      "# Getting started\n\nPlug in the adapter.\n\n## Choosing the port\n\nChoose COM1.\n");
        WriteTestFile(FFolder.FilePath("manual/page-debug.md"),
                      "# The page Debug\n\n![The page](shots/page-debug.png)\n\nChecks the monitors.\n\n"
                      "## Low voltage\n\nA monitor needs enough supply voltage.\n");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(FFolder.FilePath("manual/shots/page-debug.png")));
    }

    static THelpWindow *Help(const TMainForm &form) { return form.HelpWindow(); }
    static QTabWidget *Pager(const TMainForm &form)
    {
        return form.WorkbenchFrame()->findChild<QTabWidget *>(QStringLiteral("WorkPage"));
    }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        PrepareWindowProgramFolder(FFolder.Path());
        FPrompts = std::make_unique<TScriptedPrompter>();
        // Nothing reaches the desktop's programs.
        FCatcher = std::make_unique<TUrlCatcher>();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), FCatcher.get(), "Open");
    }

    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        FCatcher.reset();
        FPrompts.reset();
    }

    // No PDF viewer is asked: the manual shows in the program, at the chapter of the page
    // in front, with its picture and its contents.
    void helpContentOpensTheHelpWindow()
    {
        WriteManual();
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        Pager(*form)->setCurrentWidget(form->WorkbenchFrame()->findChild<QWidget *>("Page_Debug"));
        form->findChild<QAction *>("MM_Help_Content")->trigger();

        THelpWindow *help = Help(*form);
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->windowTitle(), "Help");
        QCOMPARE(help->CurrentChapter(), "page-debug.md");
        QVERIFY(help->Browser()->toPlainText().contains("Checks the monitors."));
        QVERIFY(!help->Browser()->document()->resource(QTextDocument::ImageResource, QUrl("shots/page-debug.png")).isNull());
        auto *contents = help->findChild<QTreeWidget *>("Tree_HelpContents");
        QCOMPARE(contents->topLevelItemCount(), 2);
        QCOMPARE(contents->topLevelItem(0)->text(0), "Getting started");
        QCOMPARE(contents->topLevelItem(0)->child(0)->text(0), "Choosing the port");
        QVERIFY(FCatcher->Opened.isEmpty());
        QVERIFY(FPrompts->Messages().isEmpty());

        // A section of the contents.
        contents->setCurrentItem(contents->topLevelItem(0)->child(0));
        emit contents->itemActivated(contents->topLevelItem(0)->child(0), 0);
        QCOMPARE(help->CurrentChapter(), "getting-started.md");
        QCOMPARE(help->Browser()->textCursor().block().text(), "Choosing the port");
    }

    // F1 opens the chapter of the page in front, and of a dialog over the window, usable
    // while the dialog waits for its answer.
    void f1OpensTheChapterOfWhatIsInFront()
    {
        WriteManual();
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        QVERIFY(QTest::qWaitForWindowActive(form));
        Pager(*form)->setCurrentWidget(form->WorkbenchFrame()->findChild<QWidget *>("Page_Debug"));
        QTest::keyClick(form, Qt::Key_F1);
        QVERIFY(Help(*form) && Help(*form)->isVisible());
        QCOMPARE(Help(*form)->CurrentChapter(), "page-debug.md");

        QDialog dialog(form);
        dialog.setObjectName("CommSettingForm");
        QString chapter;
        QString heading;
        bool ownedByTheDialog = false;
        WhenModalShown([&](QWidget *shown) {
            QTest::keyClick(shown, Qt::Key_F1);
            chapter = Help(*form)->CurrentChapter();
            heading = Help(*form)->Browser()->textCursor().block().text();
            ownedByTheDialog = Help(*form)->parentWidget() == shown;
            static_cast<QDialog *>(shown)->reject();
        });
        dialog.exec();
        QCOMPARE(chapter, "getting-started.md");
        QCOMPARE(heading, "Choosing the port");
        QVERIFY(ownedByTheDialog);
    }

    // Search finds the next place through the chapters, round to the first; a text the
    // manual does not hold is said so under the search.
    void searchFindsTheNextPlaceInAnyChapter()
    {
        WriteManual();
        THelpWindow help(FFolder.FilePath("manual/"));
        QVERIFY(help.Loaded());
        help.ShowTopic({});
        QCOMPARE(help.CurrentChapter(), "getting-started.md");
        auto *search = help.findChild<QLineEdit *>("Edit_HelpSearch");
        search->setText("voltage");
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(help.CurrentChapter(), "page-debug.md");
        QCOMPARE(help.Browser()->textCursor().selectedText().toLower(), "voltage");
        QVERIFY(help.FindNext("voltage"));
        QVERIFY(help.FindNext("COM1"));
        QCOMPARE(help.CurrentChapter(), "getting-started.md");

        auto *status = help.findChild<QLabel *>("Label_HelpStatus");
        QVERIFY(!help.FindNext("intercom server"));
        QVERIFY(!status->isHidden());
        QCOMPARE(status->text(), "\"intercom server\" is not in the manual.");
    }

    // Without the chapters Help still answers: it says where it looked, and opens the PDF.
    void missingChaptersAreToldAndThePdfOpens()
    {
        WriteTestFile(FFolder.FilePath("RZConfig_VQL27.pdf"), "%PDF-1.4\n");
        const TProgramWindows run = StartProgram();
        TMainForm *form = run.MainForm.get();
        form->findChild<QAction *>("MM_Help_Content")->trigger();
        QCOMPARE(FPrompts->MessageTexts(TMessageKind::Error),
                 QStringList{"The chapters of the user's manual were not found in "
                             + QDir::toNativeSeparators(FFolder.FilePath("manual/")) + "."});
        QCOMPARE(FCatcher->Opened, QList<QUrl>{QUrl::fromLocalFile(FFolder.FilePath("RZConfig_VQL27.pdf"))});
        QVERIFY(!Help(*form));
    }

    // The PDF for printing: beside the program first, else the installed one; a missing one
    // is named.
    void thePdfButtonOpensTheDocumentOrSaysWhereItIsMissing()
    {
        WriteManual();
        THelpWindow help(FFolder.FilePath("manual/"));
        auto *pdf = help.findChild<QPushButton *>("Btn_HelpPdf");
        QCOMPARE(pdf->text(), "Open the &PDF for Printing");
        const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_DIRS", FFolder.FilePath("share").toUtf8());
        qputenv("XDG_DATA_HOME", FFolder.FilePath("home").toUtf8());
        const QString beside = FFolder.FilePath("RZConfig_VQL27.pdf");
        pdf->click();
        QCOMPARE(FPrompts->MessageTexts(TMessageKind::Error),
                 QStringList{"The user's manual was not found: " + QDir::toNativeSeparators(beside)});

        QVERIFY(QDir(FFolder.Path()).mkpath("share/vql27config"));
        const QString installed = FFolder.FilePath("share/vql27config/RZConfig_VQL27.pdf");
        WriteTestFile(installed, "%PDF-1.4\n");
        pdf->click();
        WriteTestFile(beside, "%PDF-1.4\n");
        pdf->click();
        qputenv("XDG_DATA_DIRS", dataDirs);
        qputenv("XDG_DATA_HOME", dataHome);
        QCOMPARE(FCatcher->Opened, (QList<QUrl>{QUrl::fromLocalFile(installed), QUrl::fromLocalFile(beside)}));
        QCOMPARE(FPrompts->Messages().size(), 1);
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
