// The main window against a running operation, with the workbench linked in-process to a
// simulated door station: a new-device event waits until the operation, or the question it
// asks, is over, and is then handled once; the menus that would change the record are off
// meanwhile; closing the window asks whether to cancel the operation.

#include "bus/newdeviceevent.h"
#include "protocol/devicecmds.h"
#include "shell/operationgate.h"
#include "support/mainwindowtestbed.h"
#include "support/modaldialog.h"
#include "support/windowthread.h"

#include <QAction>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

TNewDeviceEvent *NewDeviceEvent(const QString &model)
{
    auto reply = std::make_unique<TDeviceCmd_37_R>();
    reply->Modal = model;
    return new TNewDeviceEvent(std::move(reply));
}

} // namespace

class TestNewDeviceGate : public TMainWindowTestBed
{
    Q_OBJECT

    // The codes of the frames the station received, in order.
    QList<int> Codes() const
    {
        QList<int> codes;
        for (const TSimReceivedFrame &frame : FSim->ReceivedFrames())
            codes.append(frame.Code);
        return codes;
    }

    // Whatever is pending has run, and nothing runs later.
    static void Settle()
    {
        QTRY_VERIFY(!TOperationGate::Busy());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init() { QVERIFY(SetUpWindow()); }

    void cleanup() { TearDownWindow(); }

    void aNewDeviceDuringAnOperationIsReadAfterItOnce()
    {
        int steps = 0;
        FLink->BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            // Between the two reads of the first check, a second station links; the window
            // thread goes on meanwhile.
            if (cmd.CmdCode == 0xC0 && steps++ == 0)
                QCoreApplication::postEvent(&FForm->Session(), NewDeviceEvent(QStringLiteral("VQL27X")));
        };
        QCoreApplication::postEvent(&FForm->Session(), NewDeviceEvent(QStringLiteral("VQL27X")));
        QTRY_COMPARE(Codes().size(), 4);
        Settle();
        QCOMPARE(Codes(), (QList<int>{0x31, 0xC0, 0x31, 0xC0}));
        QVERIFY(FPrompter->Asked.isEmpty());
    }

    void aNewDeviceDuringAnUploadIsReadAfterItOnce()
    {
        FSim->EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleNames(state, 2); });
        bool posted = false;
        FLink->BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            // The name list is being read when a station links.
            if (cmd.CmdCode == 0x36 && !posted) {
                posted = true;
                QCoreApplication::postEvent(&FForm->Session(), NewDeviceEvent(QStringLiteral("VQL27X")));
            }
        };
        FForm->findChild<QPushButton *>("Btn_Upload")->click();
        QVERIFY(posted);
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Upload success!"});
        const int uploadFrames = int(Codes().size());
        // Only the upload's own information read came before the upload ended.
        QCOMPARE(Codes().count(0x31), 1);
        QTRY_COMPARE(Codes().size(), uploadFrames + 2);
        Settle();
        QCOMPARE(Codes().mid(uploadFrames), (QList<int>{0x31, 0xC0}));
    }

    void aNewDeviceWhileTheSaveQuestionIsOpenWaitsForTheAnswer_data()
    {
        QTest::addColumn<bool>("saveChosen");
        QTest::newRow("saved") << true;
        QTest::newRow("save dialog cancelled") << false;
    }
    void aNewDeviceWhileTheSaveQuestionIsOpenWaitsForTheAnswer()
    {
        QFETCH(bool, saveChosen);
        auto *monTime = FForm->findChild<QSpinBox *>("Edit_MonTime");
        monTime->setValue(45);
        const QString file = FFolder.FilePath("door.ddx");
        FPrompter->Answers.enqueue(IDYES);
        FPrompter->FileNames.enqueue(saveChosen ? file : QString());
        int codesWhileAsked = -1;
        FPrompter->WhileAsked = [&](const TPromptRecord &record) {
            // A station links while the question and then the save dialog are up.
            if (record.Kind == QLatin1String("Message"))
                QCoreApplication::postEvent(&FForm->Session(), NewDeviceEvent(QStringLiteral("VQL27X")));
            QCoreApplication::processEvents();
            codesWhileAsked = Codes().size();
        };

        FForm->findChild<QAction *>("MM_File_New")->trigger();
        QCOMPARE(codesWhileAsked, 0);
        QCOMPARE(FPrompter->FileDialogTitles(), QStringList{QStringLiteral("Save Project File")});
        if (saveChosen) {
            // What was saved is what the user saw when asked.
            TDevice_VQL27X saved;
            saved.LoadFromFile(file);
            QCOMPARE(saved.MonTime, 45);
            QCOMPARE(monTime->value(), 30);
        } else {
            QCOMPARE(monTime->value(), 45);
        }
        // Then the new station is read, once.
        QTRY_COMPARE(Codes(), (QList<int>{0x31, 0xC0}));
        Settle();
        QCOMPARE(Codes().size(), 2);
    }

    // Every question a user action asks (message boxes, file dialogs, the card view before
    // a restore): a station that links while it is open is not read before the action has
    // ended, and then once.
    void aNewDeviceDuringEachQuestionWaitsForTheActionsEnd_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("question");
        QTest::newRow("File > New: save question") << "MM_File_New" << "Message";
        QTest::newRow("File > Open: file dialog") << "MM_File_Open" << "Open";
        QTest::newRow("File > Save As: file dialog") << "MM_File_SaveAs" << "Save";
        QTest::newRow("Back Up to File: save dialog") << "Btn_BackupAccess" << "Save";
        QTest::newRow("Restore From File: card view") << "Btn_RestoreAccess" << "CardView";
        QTest::newRow("Clear Card: question") << "Btn_ClearCard" << "Message";
        QTest::newRow("Download To Device: question") << "Btn_DownloadFile" << "Message";
    }
    void aNewDeviceDuringEachQuestionWaitsForTheActionsEnd()
    {
        QFETCH(QString, action);
        QFETCH(QString, question);
        FSim->EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, 2); });
        const QString cards = FFolder.FilePath("cards.acd");
        TDevice_VQL27X::SaveCardList(SampleCardList(3, 12000001), "00000001", "00000002", cards);
        if (action == QLatin1String("Btn_DownloadFile"))
            FForm->WorkbenchFrame()->OpenCardFile(cards);
        // A changed record: New asks about it first (and is cancelled there).
        if (action == QLatin1String("MM_File_New"))
            FForm->findChild<QSpinBox *>("Edit_MonTime")->setValue(45);
        if (action == QLatin1String("Btn_RestoreAccess"))
            FPrompter->FileNames.enqueue(cards);
        Settle();
        FSim->ClearObservations();

        int asked = 0;
        qsizetype readWhileAsked = -1;
        const auto linkWhileAsked = [&] {
            if (asked++ > 0)
                return;
            const qsizetype before = Codes().size();
            QCoreApplication::postEvent(&FForm->Session(), NewDeviceEvent(QStringLiteral("VQL27X")));
            for (int round = 0; round < 5; ++round)
                QCoreApplication::processEvents();
            readWhileAsked = Codes().size() - before;
        };
        FPrompter->WhileAsked = [&](const TPromptRecord &record) {
            if (record.Kind == question)
                linkWhileAsked();
        };
        if (question == QLatin1String("CardView"))
            WhenModalShown([&](QWidget *dialog) {
                linkWhileAsked();
                dialog->findChild<QPushButton *>("Btn_Cancel")->click();
            });

        if (auto *menu = FForm->findChild<QAction *>(action))
            menu->trigger();
        else
            FForm->findChild<QPushButton *>(action)->click();
        QCOMPARE(asked, 1);
        QCOMPARE(readWhileAsked, 0);
        const qsizetype actionFrames = Codes().size();
        QTRY_COMPARE(Codes().size(), actionFrames + 2);
        Settle();
        QCOMPARE(Codes().mid(actionFrames), (QList<int>{0x31, 0xC0}));
    }

    // Closing the window while an Upload runs asks first. Yes: the Upload stops after the
    // exchange in flight, says so, and the window then closes; No: it goes on.
    void closingDuringAnOperationAsksToCancelIt_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void closingDuringAnOperationAsksToCancelIt()
    {
        QFETCH(bool, cancel);
        FSim->EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleNames(state, 2); });
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
        bool closeAsked = false;
        bool menusMeanwhile = false;
        FLink->BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            if (cmd.CmdCode != 0x36 || closeAsked)
                return;
            closeAsked = true;
            OnWindowThread([&] {
                menusMeanwhile = !FForm->findChild<QAction *>("MM_File_Save")->isEnabled()
                                 && !FForm->findChild<QAction *>("MM_File_Open")->isEnabled()
                                 && FForm->findChild<QAction *>("MM_Help_ViewLog")->isEnabled();
                FPrompter->Answers.enqueue(cancel ? IDYES : IDNO);
                // The operation's message; then the read record is not saved as the window closes.
                FPrompter->Answers.enqueue(IDOK);
                FPrompter->Answers.enqueue(IDNO);
                FForm->close();
            });
        };
        FForm->findChild<QPushButton *>("Btn_Upload")->click();
        QVERIFY(closeAsked);
        QVERIFY(menusMeanwhile);
        const QString question = "An operation is running. Cancel it, and close the program once it has stopped?";
        if (!cancel) {
            QCOMPARE(FPrompter->MessageTexts(), (QStringList{question, "Upload success!"}));
            Settle();
            QVERIFY(FForm->isVisible());
            QVERIFY(FForm->findChild<QAction *>("MM_File_Save")->isEnabled());
            return;
        }
        QTRY_VERIFY(!FForm->isVisible());
        const QStringList messages = FPrompter->MessageTexts();
        QCOMPARE(messages, (QStringList{question, "Upload cancelled: what was read up to then is kept.",
                                        "The device data has changed,Do you want save?"}));
    }
};

QTEST_MAIN(TestNewDeviceGate)
#include "tst_newdevicegate.moc"
