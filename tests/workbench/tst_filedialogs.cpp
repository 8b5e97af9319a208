// The file dialogs: each kind of file opens in the folder last used for it (kept in
// Options.ini between runs), with a title that says the action and a suggested name; the
// diagnose and trace exports and prints carry a header saying when and for what they
// were made.

#include "support/reportfakes.h"
#include "support/workbenchfakes.h"

#include "core/apppath.h"
#include "frame/workbenchframe.h"
#include "i18n/textcatalogue.h"
#include "settings/programoptions.h"
#include "shell/openfilename.h"
#include "shell/savefilename.h"
#include "support/testfiles.h"
#include "workbench/documentnames.h"
#include "workbench/pages/trace/tracepage.h"
#include "workbench/reports/exportheader.h"
#include "workbench/reports/textexport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

// The file kinds the restart test walks through, three times over; each gets its own subfolder, so
// a folder stored under one kind and read back under another shows as a mismatch.
constexpr TFileKind AllKinds[] = {TFileKind::Project,   TFileKind::CardFile,    TFileKind::CardBackup,
                                  TFileKind::RoomTable, TFileKind::DebugExport, TFileKind::TraceExport};

// What the user does to bring up a dialog.
enum class TAction {
    OpenProject,
    SaveProjectAs,
    OpenCardFile,
    AppendCardFile,
    SaveCardFileAs,
    BackupCards,
    RestoreCards,
    ExportRoomTable,
    ImportRoomTable,
    // The two debug exports share one export button and differ only in which scan runs before it.
    ExportDiagnose,
    ExportOnline,
    ExportTrace,
    ExportTraceCsv,
};

// Builds a list holding one parsed trace record, so the trace page has content for its text and
// CSV exports.
TTraceRecordList OneTraceRecord()
{
    TTraceRecordList records;
    auto record = std::make_unique<TDeviceCmd_91_R>();
    record->CmdData = QByteArray("0") + char(0x30) + char(0x05) + char(0x01) + char(0x31);
    // Parsing runs only after CmdData is assigned, so the record is parsed from these bytes.
    record->DoParse();
    // The record's ownership moves into the list, and the list is returned by move because its
    // elements are move-only.
    records.push_back(std::move(record));
    return records;
}

} // namespace

// The dialogs talk to a scripted prompter: each name queued in FPrompter->FileNames is what the
// next file dialog returns, and FPrompter->Asked keeps every dialog and message shown, with its
// kind and start path, for the checks.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private:
    // Renewed in init before SetAppPath points the options file at it, so every test function
    // starts from a freshly renewed folder.
    TTestFolder FFolder;
    std::unique_ptr<TScriptedPrompter> FPrompter;
    std::unique_ptr<TRecordingReportViewer> FViewer;
    // Created in init and destroyed in cleanup; FFrame is built from *FHost, so the host must
    // outlive the frame.
    std::unique_ptr<TFakeWorkbenchHost> FHost;
    std::unique_ptr<TWorkbenchFrame> FFrame;

    // Returns the absolute path of a subfolder of the test folder and creates it with its parents,
    // because a stored folder that does not exist on disk is not offered as a start path.
    QString Folder(const QString &name) const
    {
        const QString path = FFolder.FilePath(name);
        QDir().mkpath(path);
        return path;
    }

    // Builds the frame only on first use, so tests that call the dialog functions directly never
    // create one, and a test can store a kind's folder before the frame exists.
    TWorkbenchFrame &Frame()
    {
        if (!FFrame)
            FFrame = std::make_unique<TWorkbenchFrame>(*FHost);
        return *FFrame;
    }

    // Finds a push button anywhere under the frame by object name and clicks it; an unknown name
    // aborts the whole run with qFatal instead of failing one row.
    void Click(const char *button)
    {
        auto *child = Frame().findChild<QPushButton *>(QString::fromLatin1(button));
        if (!child)
            qFatal("no button %s", button);
        child->click();
    }

    // Limits the scan to the single address 1, so it finishes quickly and leaves a result for the
    // export button.
    void Scan(const char *button)
    {
        Frame().findChild<QSpinBox *>(QStringLiteral("Edit_StartAddr"))->setValue(1);
        Frame().findChild<QSpinBox *>(QStringLiteral("Edit_EndAddr"))->setValue(1);
        Click(button);
    }

    // Drives one action up to its file dialog: the project actions call the frame directly, the
    // card and room-table actions click their buttons, and the exports first produce something to
    // export.
    void Run(TAction action)
    {
        switch (action) {
        case TAction::OpenProject: Frame().LoadFromFile(); break;
        case TAction::SaveProjectAs: Frame().SaveAs(); break;
        case TAction::OpenCardFile: Click("Btn_OpenAccessFile"); break;
        case TAction::AppendCardFile: Click("Btn_ImportfromFile"); break;
        case TAction::SaveCardFileAs: Click("Btn_SaveAsAccessFile"); break;
        case TAction::BackupCards: Click("Btn_BackupAccess"); break;
        case TAction::RestoreCards: Click("Btn_RestoreAccess"); break;
        case TAction::ExportRoomTable: Click("Btn_ExportNameList"); break;
        case TAction::ImportRoomTable: Click("Btn_ImportNameList"); break;
        case TAction::ExportDiagnose:
            Scan("Btn_Diagnose");
            Click("Btn_ExportDebug");
            break;
        case TAction::ExportOnline:
            Scan("Btn_OnlineCheck");
            Click("Btn_ExportDebug");
            break;
        case TAction::ExportTrace:
        case TAction::ExportTraceCsv:
            // A record is appended before the export button is clicked, so the export has content;
            // the same record serves both the text and the CSV export.
            Frame().findChild<TTracePage *>()->AppendRecords(OneTraceRecord());
            Click(action == TAction::ExportTrace ? "Btn_ExportTrace" : "Btn_ExportTraceCsv");
            break;
        }
    }

private slots:
    void init()
    {
        // The expected dialog titles are English, so the catalogue is reset before each test.
        ResetTextsToEnglish();
        QVERIFY(FFolder.Renew());
        // Options.ini goes to the test's own folder.
        SetAppPath(FFolder.Path());
        FPrompter = std::make_unique<TScriptedPrompter>();
        FViewer = std::make_unique<TRecordingReportViewer>();
        FHost = std::make_unique<TFakeWorkbenchHost>();
        // Each test starts with the simulated link plugged in.
        FHost->SimLink.SetPlugged(true);
    }

    void cleanup()
    {
        // The frame goes first because it was built on the host.
        FFrame.reset();
        FHost.reset();
        FViewer.reset();
        FPrompter.reset();
    }

    // A folder stored for one kind is not another kind's, and a new run reads it back
    // from the file (here: the file taken away and put back as a new run finds it).
    void eachKindKeepsItsFolderAcrossARestart()
    {
        // Folders are named "kind" plus the kind's numeric value, so each kind's folder is
        // distinct.
        for (const TFileKind kind : AllKinds) {
            const QString folder = Folder(QStringLiteral("kind%1").arg(int(kind)));
            FPrompter->FileNames.enqueue(folder + QStringLiteral("/chosen.file"));
            // Taking a file in the open dialog is what records its folder for the kind, and the
            // queued name comes back unchanged.
            QCOMPARE(AskOpenFileName(nullptr, kind, QStringLiteral("Open"), QString()),
                     folder + QStringLiteral("/chosen.file"));
        }
        // The options file must hold a [FileFolders] section; its bytes are kept to write back
        // later, and they are printed if the check fails.
        const QByteArray stored = ReadTestFile(OptionsFilePath());
        QVERIFY2(stored.contains("[FileFolders]"), stored.constData());
        // Once the file is removed every kind reads back empty, which shows the folders are read
        // from the file rather than held in the process.
        QVERIFY(QFile::remove(OptionsFilePath()));
        for (const TFileKind kind : AllKinds)
            QCOMPARE(LastFileFolder(kind), QString());

        // Writing the saved bytes back stands for the next run; Asked is cleared so that last()
        // refers only to dialogs opened from here on.
        WriteTestFile(OptionsFilePath(), stored);
        FPrompter->Asked.clear();
        for (const TFileKind kind : AllKinds) {
            // FilePath rather than Folder, so nothing is recreated here: the folders still exist
            // from the first loop.
            const QString folder = FFolder.FilePath(QStringLiteral("kind%1").arg(int(kind)));
            QCOMPARE(LastFileFolder(kind), folder);
            AskOpenFileName(nullptr, kind, QStringLiteral("Open"), QString());
            QCOMPARE(FPrompter->Asked.last().StartPath, folder);
        }
    }

    void aFolderThatIsGoneIsNotOffered()
    {
        const QString folder = Folder(QStringLiteral("stick"));
        QVERIFY(SetLastFileFolder(TFileKind::CardFile, folder));
        QCOMPARE(LastFileFolder(TFileKind::CardFile), folder);
        QVERIFY(QDir(folder).removeRecursively());
        AskOpenFileName(nullptr, TFileKind::CardFile, QStringLiteral("Open"), QString());
        // The start path is empty even though LastFileFolder returned the folder before it was
        // deleted.
        QCOMPARE(FPrompter->Asked.last().StartPath, QString());
    }

    // The save dialog offers a bare name in the kind's folder and a whole path where it is;
    // only a name the user takes moves the kind's folder.
    void theSaveDialogStartsWhereTheKindWasLastSaved_data()
    {
        // Paths are relative to the test folder, an empty one means none, and a leading @ marks a
        // suggestion that is turned into a full path; e.g. "bare name, taken" starts at
        // last/Tower.acd, the user takes elsewhere/Tower.acd, and "elsewhere" becomes the kind's
        // folder, while a full suggestion is offered as it stands and a cancel leaves "last".
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("remembered");
        QTest::newRow("bare name, taken") << "Tower.acd" << "elsewhere/Tower.acd" << "last/Tower.acd" << "elsewhere";
        QTest::newRow("bare name, cancelled") << "Tower.acd" << "" << "last/Tower.acd" << "last";
        QTest::newRow("file saved before") << "@saved/Old.acd" << "" << "saved/Old.acd" << "last";
        QTest::newRow("no name") << "" << "" << "" << "last";
    }
    void theSaveDialogStartsWhereTheKindWasLastSaved()
    {
        QFETCH(QString, suggestion);
        QFETCH(QString, chosen);
        QFETCH(QString, offered);
        QFETCH(QString, remembered);
        // Maps a relative path to an absolute one and an empty one to a null string, so the
        // cancelled and no-name rows compare against QString().
        const auto path = [&](const QString &relative) {
            return relative.isEmpty() ? QString() : FFolder.FilePath(relative);
        };
        QVERIFY(SetLastFileFolder(TFileKind::CardFile, Folder(QStringLiteral("last"))));
        // Created so that the chosen file's folder exists on disk, as it would after a real
        // dialog.
        Folder(QStringLiteral("elsewhere"));
        if (suggestion.startsWith(u'@'))
            suggestion = path(suggestion.mid(1));
        // An empty name stands for a cancelled dialog, and AskSaveFileName passes it back
        // unchanged.
        FPrompter->FileNames.enqueue(path(chosen));
        QCOMPARE(AskSaveFileName(nullptr, TFileKind::CardFile, QStringLiteral("Save"), QString(), QStringLiteral("acd"),
                                 suggestion),
                 path(chosen));
        QCOMPARE(FPrompter->Asked.last().StartPath, path(offered));
        QCOMPARE(LastFileFolder(TFileKind::CardFile), path(remembered));
    }

    void suggestedNamesComeFromTheProject_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<QString>("expected");
        QTest::newRow("project and device") << "Sunset" << "Block A" << "/p/Old.ddx" << "VQL27X-1" << false << "Sunset - Block A.ddx";
        QTest::newRow("device alone, dated") << "" << "Block A" << "" << "VQL27X-1" << true << "Block A 2026-12-13.ddx";
        QTest::newRow("project file") << " " << "" << "/p/Old Project.ddx" << "VQL27X-1" << true << "Old Project 2026-12-13.ddx";
        QTest::newRow("model") << "" << "" << "" << "VQL27X-1" << false << "VQL27X-1.ddx";
        QTest::newRow("nothing known") << "" << "" << "" << "" << true << "VQL27X 2026-12-13.ddx";
        QTest::newRow("no folders or wildcards") << "a/b\\c:d*e?" << "\"f\"<g>|h" << "" << "" << false << "a b c d e - f g h.ddx";
        QTest::newRow("no climbing up") << "../.." << "" << "" << "" << false << "VQL27X.ddx";
        QTest::newRow("control characters") << "Tab\tName\n" << "" << "" << "" << false << "Tab Name.ddx";
        QTest::newRow("kept short") << QString(200, u'x') << "" << "" << "" << false << QString(80, u'x') + ".ddx";
    }
    void suggestedNamesComeFromTheProject()
    {
        QFETCH(QString, project);
        QFETCH(QString, device);
        QFETCH(QString, file);
        QFETCH(QString, model);
        QFETCH(bool, dated);
        QFETCH(QString, expected);
        TDevice_VQL27X record;
        record.ProjectName = project;
        record.DeviceName = device;
        record.DeviceFile = file;
        record.Model = model;
        // A null QDate means no date is appended.
        QCOMPARE(SuggestedFileName(record, QStringLiteral("ddx"), dated ? QDate(2026, 12, 13) : QDate()), expected);
    }

    // The fields come in a fixed order, separated by three spaces, with the device name and the
    // model joined by a comma.
    void theExportHeaderSaysWhenAndForWhat()
    {
        TDevice_VQL27X record;
        record.ProjectName = QStringLiteral("Sunset");
        record.DeviceName = QStringLiteral("Block A");
        record.Model = QStringLiteral("VQL27X-1");
        const TExportHeader header = ExportHeaderOf(record, QDateTime(QDate(2026, 12, 13), QTime(18, 20, 5)));
        QCOMPARE(ExportHeaderText(header),
                 "Date: 2026-12-13   Time: 18:20:05   Project: Sunset   Device: Block A, VQL27X-1");
    }

    // Every dialog of the workbench: its kind's folder, its title, its suggested name, and
    // the folder of the file chosen is the kind's next time.
    void eachDialogStartsInItsKindsFolder_data()
    {
        // Backups and exports suggest dated names, so their expected names are built from the
        // current date; the project and card-file Save As names are undated.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("suggestion"); // empty: an open dialog
        // Both enums are stored as int and cast back in the test function.
        const auto row = [](const char *name, TAction action, TFileKind kind, const char *title, const QString &name2) {
            QTest::newRow(name) << int(action) << int(kind) << QString::fromLatin1(title) << name2;
        };
        row("open project", TAction::OpenProject, TFileKind::Project, "Open Project File", {});
        // The suggested names come from the project and device names that the test function sets
        // on the frame, e.g. "Sunset - Block A.ddx".
        row("save project as", TAction::SaveProjectAs, TFileKind::Project, "Save Project File", "Sunset - Block A.ddx");
        row("open card file", TAction::OpenCardFile, TFileKind::CardFile, "Open Card File", {});
        row("append card file", TAction::AppendCardFile, TFileKind::CardFile, "Append Cards from File", {});
        row("save card file as", TAction::SaveCardFileAs, TFileKind::CardFile, "Save Card File", "Sunset - Block A.acd");
        row("back up cards", TAction::BackupCards, TFileKind::CardBackup, "Back Up Cards to File",
            "Sunset - Block A " + today + ".acd");
        row("restore cards", TAction::RestoreCards, TFileKind::CardBackup, "Restore Cards from File", {});
        row("export room table", TAction::ExportRoomTable, TFileKind::RoomTable, "Export Room Table",
            "Sunset - Block A " + today + ".csv");
        row("import room table", TAction::ImportRoomTable, TFileKind::RoomTable, "Import Room Table", {});
        row("export diagnose", TAction::ExportDiagnose, TFileKind::DebugExport, "Export Diagnose Result",
            "Sunset - Block A " + today + ".TXT");
        row("export online check", TAction::ExportOnline, TFileKind::DebugExport, "Export Online Check Result",
            "Sunset - Block A " + today + ".TXT");
        row("export trace", TAction::ExportTrace, TFileKind::TraceExport, "Export Trace",
            "Sunset - Block A " + today + ".TXT");
        row("export trace as CSV", TAction::ExportTraceCsv, TFileKind::TraceExport, "Export Trace as CSV",
            "Sunset - Block A " + today + ".csv");
    }
    void eachDialogStartsInItsKindsFolder()
    {
        QFETCH(int, action);
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, suggestion);
        const QString folder = Folder(QStringLiteral("last"));
        // The kind's folder is stored before Frame() is first called in this test, so the frame is
        // built after it is stored.
        QVERIFY(SetLastFileFolder(TFileKind(kind), folder));
        // As read from the station: in the record and on the information page.
        Frame().Device().ProjectName = QStringLiteral("Sunset");
        Frame().Device().DeviceName = QStringLiteral("Block A");
        Frame().findChild<QLineEdit *>(QStringLiteral("Edit_ProjectName"))->setText(QStringLiteral("Sunset"));
        Frame().findChild<QLineEdit *>(QStringLiteral("Edit_DeviceName"))->setText(QStringLiteral("Block A"));
        // A save goes to another folder, which becomes the kind's; an open is cancelled.
        const QString chosen = Folder(QStringLiteral("chosen")) + QStringLiteral("/file.") +
                               (suggestion.isEmpty() ? QStringLiteral("none") : suggestion.section(u'.', -1));
        if (!suggestion.isEmpty())
            FPrompter->FileNames.enqueue(chosen);

        Run(TAction(action));

        // Exactly one file dialog per action, with its English title; FileDialogTitles leaves out
        // messages.
        QCOMPARE(FPrompter->FileDialogTitles(), QStringList{title});
        // Every prompt that is not a message starts in the kind's folder, with the suggested name
        // appended for a save, e.g. last/Sunset - Block A.acd.
        for (const TPromptRecord &asked : std::as_const(FPrompter->Asked))
            if (asked.Kind != QLatin1String("Message"))
                QCOMPARE(asked.StartPath, suggestion.isEmpty() ? folder : folder + u'/' + suggestion);
        // A save moves the kind's folder to "chosen", while a cancelled open leaves it where it
        // was.
        QCOMPARE(LastFileFolder(TFileKind(kind)), suggestion.isEmpty() ? folder : FFolder.FilePath("chosen"));
        // The chosen file must actually be written; if not, the texts of any messages shown are
        // printed.
        if (!suggestion.isEmpty())
            QVERIFY2(QFile::exists(chosen), qPrintable(FPrompter->MessageTexts().join(u'\n')));
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
