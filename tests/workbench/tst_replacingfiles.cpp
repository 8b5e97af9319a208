// Every save dialog of the workbench asks before it replaces a file that exists, in the
// menu's language: No keeps the file byte for byte and goes back to the dialog, Yes
// replaces it.

#include "support/workbenchtestbed.h"

#include "shell/uiaction.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "support/programstate.h"
#include "support/testfiles.h"
#include "frame/workbenchframe.h"
#include "workbench/pages/trace/tracepage.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

// The file's contents before the action; the CRLF ending is part of the bytes, so a rewrite that
// only changed line endings would also count as a change.
const QByteArray OldBytes = QByteArrayLiteral("kept as it was\r\n");
// Expected in English after the file's native path and a newline.
const QString ReplaceQuestion = QStringLiteral("The file already exists. Do you want to replace it?");

} // namespace

// The test bed supplies the frame, prompter, host, test folder and the Click and Child helpers
// used below.
class TestReplacingFiles : public TFrameTestBed
{
    Q_OBJECT

private:
    // Gives the action something to save, then runs it up to its save dialog.
    void Save(const QString &action)
    {
        if (action == "project Save As") {
            RunUiAction([this] { FFrame->SaveAs(); });
        } else if (action == "card backup") {
            Click("Btn_BackupAccess");
        } else if (action == "card list Save As") {
            Click("Btn_SaveAsAccessFile");
        } else if (action == "debug export") {
            Child<QSpinBox>("Edit_StartAddr")->setValue(1);
            Child<QSpinBox>("Edit_EndAddr")->setValue(1);
            Click("Btn_OnlineCheck");
            // The online check may prompt on its own, so Asked is cleared and index 0 is then the
            // export's save dialog.
            FPrompter->Asked.clear();
            Click("Btn_ExportDebug");
        } else if (action.startsWith("trace")) {
            TTraceRecordList records;
            auto record = std::make_unique<TDeviceCmd_91_R>();
            // The length is passed so that the literal is taken as exactly five bytes.
            record->CmdData = QByteArray("0\x30\x05\x01\x31", 5);
            record->DoParse();
            records.push_back(std::move(record));
            FFrame->findChild<TTracePage *>()->AppendRecords(records);
            Click(action == "trace export" ? "Btn_ExportTrace" : "Btn_ExportTraceCsv");
        } else if (action == "room-table export") {
            Click("Btn_ExportNameList");
        } else {
            // An action name with no branch here fails the row.
            QFAIL(qPrintable(action));
        }
    }

private slots:
    // Each test starts with a plugged-in station.
    void init() { QVERIFY(SetUpBed(TStation::Plugged)); }
    void cleanup() { TearDownBed(); }

    // Each action gets one row answering No and one answering Yes.
    void everySaveDialogAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("replace");
        for (const char *action : {"project Save As", "card backup", "card list Save As", "debug export",
                                   "trace export", "trace CSV export", "room-table export"}) {
            QTest::addRow("%s, No", action) << QString::fromLatin1(action) << false;
            QTest::addRow("%s, Yes", action) << QString::fromLatin1(action) << true;
        }
    }
    void everySaveDialogAsksBeforeReplacing()
    {
        QFETCH(QString, action);
        QFETCH(bool, replace);
        const QString existing = FFolder.FilePath("existing.file");
        const QString other = FFolder.FilePath("other.file");
        WriteTestFile(existing, OldBytes);
        // The first name is the file that exists; the second is taken only after a No, when the
        // dialog shows again, and on Yes it stays unused.
        FPrompter->FileNames.enqueue(existing);
        // No: back to the dialog, where another name is chosen.
        FPrompter->FileNames.enqueue(other);
        FPrompter->Answers.enqueue(replace ? IDYES : IDNO);

        Save(action);

        // Prompts are recorded in order: the save dialog first, then the question.
        QVERIFY(FPrompter->Asked.size() >= 2);
        const TPromptRecord &dialog = FPrompter->Asked.at(0);
        const TPromptRecord &question = FPrompter->Asked.at(1);
        QCOMPARE(dialog.Kind, "Save");
        QCOMPARE(question.Kind, "Message");
        QCOMPARE(question.MessageKind, TMessageKind::ConfirmYesNo);
        QCOMPARE(question.Text, QDir::toNativeSeparators(existing) + u'\n' + ReplaceQuestion);
        if (replace) {
            // Yes: the file is rewritten, the second name is never used, and only one dialog is
            // shown.
            QVERIFY(ReadTestFile(existing) != OldBytes);
            QVERIFY(!QFileInfo::exists(other));
            QCOMPARE(FPrompter->FileDialogTitles().size(), 1);
        } else {
            // No: the file stays byte for byte, a dialog with the same caption shows again, and
            // the second name is written.
            QCOMPARE(ReadTestFile(existing), OldBytes);
            QCOMPARE(FPrompter->Asked.at(2).Kind, "Save");
            QCOMPARE(FPrompter->Asked.at(2).Caption, dialog.Caption);
            QVERIFY(QFileInfo::exists(other));
        }
    }

    void noAndACancelledDialogEndTheActionWithTheFileKept()
    {
        // No second name is queued, so the dialog shown again after No is cancelled: two dialogs,
        // one question, and the action ends.
        const QString existing = FFolder.FilePath("cards.acd");
        WriteTestFile(existing, OldBytes);
        FPrompter->FileNames.enqueue(existing);
        FPrompter->Answers.enqueue(IDNO);
        Click("Btn_BackupAccess");
        QCOMPARE(FPrompter->FileDialogTitles().size(), 2);
        QCOMPARE(FPrompter->MessageTexts().size(), 1);
        QCOMPARE(ReadTestFile(existing), OldBytes);
        // The cards are read only for a file that will be written.
        QVERIFY(!SentCodes(FHost->Sim).contains(0xC1));
    }

    void theQuestionIsInTheMenusLanguage()
    {
        // The language file is loaded and its texts applied before the button is clicked.
        QVERIFY(LoadLanguageFile(QStringLiteral(VQL_SOURCE_DIR "/lang/Language.DEU")));
        LoadLanguageTexts();
        const QString existing = FFolder.FilePath("list.acd");
        WriteTestFile(existing, OldBytes);
        FPrompter->FileNames.enqueue(existing);
        Click("Btn_SaveAsAccessFile");
        // No answer is queued; the question must still be the German text, and the file stays
        // unchanged.
        QCOMPARE(FPrompter->MessageTexts(),
                 QStringList{QDir::toNativeSeparators(existing)
                             + QStringLiteral("\nDie Datei ist bereits vorhanden. Möchten Sie sie ersetzen?")});
        QCOMPARE(ReadTestFile(existing), OldBytes);
    }
};

QTEST_MAIN(TestReplacingFiles)
#include "tst_replacingfiles.moc"
