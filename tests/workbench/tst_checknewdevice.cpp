// The workbench talking to a door station (the simulator over the in-process link), and the
// frame reading what a newly linked station reports.

#include "support/windowthread.h"
#include "support/workbenchtestbed.h"

#include "shell/silentabort.h"
#include "shell/uiaction.h"
#include "doorstationsim.h"
#include "i18n/textcatalogue.h"
#include "core/ansicodepage.h"
#include "support/programstate.h"
#include "support/testfiles.h"
#include "frame/workbenchframe.h"
#include "shell/operationgate.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operationscope.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Counts the frames the simulator received whose command code equals code, adding each comparison
// as 0 or 1, so a result of 1 means the station saw exactly one such frame.
int FramesWithCode(const TDoorStationSim &sim, quint8 code)
{
    int count = 0;
    for (const TSimReceivedFrame &frame : sim.ReceivedFrames())
        count += frame.Code == code;
    return count;
}

} // namespace

class TestCheckNewDevice : public TFrameTestBed
{
    Q_OBJECT

private:
    // Reads the text of the frame's label with that object name; the tests compare it as the user
    // would see it.
    QString Shown(const char *label) const { return FFrame->findChild<QLabel *>(label)->text(); }

    // The station is linked and nothing it saw so far counts.
    [[nodiscard]] bool Link()
    {
        FHost->SimLink.SetPlugged(true);
        // Observations are cleared after plugging, so FramesWithCode later counts only the frames
        // sent after this point, not those sent while linking.
        Sim().ClearObservations();
        return FHost->Link().DeviceLinked();
    }

private slots:
    // Each test gets a fresh bed; a failed set-up fails the test here instead of in its body.
    void init() { QVERIFY(SetUpBed()); }
    void cleanup() { TearDownBed(); }

    void showsWhatTheStationReports_data()
    {
        QTest::addColumn<bool>("accessModule");
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("cards");
        // Three sample cards are put into the state in both rows, yet the card count is expected
        // to be 0 without the access module.
        QTest::newRow("with access control") << true << "Support" << "3";
        QTest::newRow("without access control") << false << "Not Support" << "0";
    }
    void showsWhatTheStationReports()
    {
        QFETCH(bool, accessModule);
        QFETCH(QString, access);
        QFETCH(QString, cards);
        // The state is edited before linking so that the information read after linking reports
        // these values.
        Sim().EditState([&](DoorSim::TDoorStationState &state) {
            state.HdVersion = "HW-7.1";
            state.SoftVersion = "V4.20";
            state.SetSupplyVoltages(15.0, 12.5);
            state.Access.HasModule = accessModule;
            DoorSim::AddSampleCards(state, 3);
        });
        QVERIFY(Link());

        QVERIFY(RunUiAction([&] { FFrame->CheckNewDevice(); }));
        QCOMPARE(Shown("Label_Model"), "VQL27X");
        QCOMPARE(Shown("Label_HDVer"), "HW-7.1");
        QCOMPARE(Shown("Label_SoftVer"), "V4.20");
        bool isNumber = false;
        // The voltage is checked as a number, not as text: " V" is cut off with chopped(2), and
        // any value within 0.05 of 12.5 passes, so "12.5 V" and "12.50 V" both pass; the 15.0
        // passed to SetSupplyVoltages is not what the label is expected to show.
        QVERIFY(Shown("Label_WorkVoltage").endsWith(" V"));
        const double volts = Shown("Label_WorkVoltage").chopped(2).toDouble(&isNumber);
        QVERIFY2(isNumber && qAbs(volts - 12.5) < 0.05, qPrintable(Shown("Label_WorkVoltage")));
        QCOMPARE(Shown("Label_AccessControl"), access);
        QCOMPARE(Shown("Label_AccessCardNumber"), cards);
        QCOMPARE(FFrame->Device().HaveAccess, accessModule);
        // The reply carries no serial number: nothing is asked, nothing counts as a change.
        QVERIFY(FPrompter->Asked.isEmpty());
        QVERIFY(!FFrame->DataChanged());
        // One frame of each code since Link, so CheckNewDevice asks for each just once.
        QCOMPARE(FramesWithCode(Sim(), 0x31), 1);
        QCOMPARE(FramesWithCode(Sim(), 0xC0), 1);
    }

    // Once a station is linked and only its information read, the parameter pages say
    // that their values may not be its own; reading or sending a page's values ends that.
    void theParameterPagesSayWhenTheirValuesWereNotRead_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("paramNotRead");
        QTest::addColumn<bool>("advNotRead");
        // The two flags say whether each page's not-read label is still shown after the action;
        // the empty action leaves both shown.
        QTest::newRow("nothing") << "" << true << true;
        QTest::newRow("Upload") << "Btn_Upload" << false << false;
        QTest::newRow("parameters sent") << "Btn_ParameterDownload" << false << true;
        QTest::newRow("advanced sent") << "Btn_AdvParameterDownload" << true << false;
        // The parameters are read before the advanced read fails, so only the advanced page keeps
        // its notice.
        QTest::newRow("Upload failing after the parameters") << "failing Upload" << false << true;
    }
    void theParameterPagesSayWhenTheirValuesWereNotRead()
    {
        QFETCH(QString, action);
        QFETCH(bool, paramNotRead);
        QFETCH(bool, advNotRead);
        auto *param = FFrame->findChild<QLabel *>("Label_PValuesNotRead");
        auto *adv = FFrame->findChild<QLabel *>("Label_PAdvValuesNotRead");
        // Before any station has linked, neither page shows the notice.
        QVERIFY(param->isHidden() && adv->isHidden());
        QVERIFY(Link());
        // A download needs the lists an Upload reads: one went before the station linked
        // again.
        if (action.endsWith("Download")) {
            // This Upload happens before CheckNewDevice, so it gives the download its lists and
            // still must not hide the notices that CheckNewDevice then shows.
            FFrame->findChild<QPushButton *>("Btn_Upload")->click();
            QVERIFY(param->isHidden() && adv->isHidden());
        }
        QVERIFY(RunUiAction([&] { FFrame->CheckNewDevice(); }));
        // CheckNewDevice shows both notices even after an earlier Upload, and both carry the same
        // text.
        QVERIFY(!param->isHidden() && !adv->isHidden());
        QCOMPARE(param->text(), "Not read from the linked door station yet: these values may differ from the "
                                "station\u2019s. Press Upload to read them.");
        QCOMPARE(adv->text(), param->text());

        if (action == "failing Upload") {
            // Just before the advanced-parameter command runs, the simulator starts dropping every
            // acknowledgement, so the Upload fails partway and only the pages read before it lose
            // their notice.
            FHost->SimLink.BeforeExecute = [this](const TBaseDeviceCmd &cmd) {
                if (cmd.CmdCode == 0x39) { // the advanced parameters
                    TSimFaults faults;
                    faults.DropAcksAlways = true;
                    Sim().SetFaults(faults);
                }
            };
            FFrame->findChild<QPushButton *>("Btn_Upload")->click();
        } else if (!action.isEmpty()) {
            FFrame->findChild<QPushButton *>(action)->click();
        }
        QCOMPARE(param->isHidden(), !paramNotRead);
        QCOMPARE(adv->isHidden(), !advNotRead);

        // Linked again (the station may have been changed meanwhile): not read again.
        Sim().SetFaults(TSimFaults());
        // The fault and the hook are removed so that the next CheckNewDevice succeeds; it must
        // show both notices again whatever the action hid.
        FHost->SimLink.BeforeExecute = nullptr;
        QVERIFY(RunUiAction([&] { FFrame->CheckNewDevice(); }));
        QVERIFY(!param->isHidden() && !adv->isHidden());
    }

    void aCustomLabelFileRenamesTheReportedModel()
    {
        WriteTestFile(FFolder.FilePath("CusLabel.ini"), "VQL27X=Entrance Panel\n");
        // The frame is built again after the label file exists, and the test checks the model
        // through this new frame, which shows the name from the file in place of "VQL27X".
        FFrame = std::make_unique<TWorkbenchFrame>(*FHost);
        QVERIFY(Link());
        QVERIFY(RunUiAction([&] { FFrame->CheckNewDevice(); }));
        QCOMPARE(Shown("Label_Model"), "Entrance Panel");
    }

    void anUnansweredInformationRequestKeepsTheLabels()
    {
        QVERIFY(Link());
        TSimFaults faults;
        faults.DropAcksAlways = true;
        // With every acknowledgement dropped, the information request goes unanswered.
        Sim().SetFaults(faults);

        // RunUiAction returns false when the operation fails; the labels keep "Unknown", no 0xC0
        // frame is sent after the failed request, and the failure message is not shown under a
        // wait cursor.
        QVERIFY(!RunUiAction([&] { FFrame->CheckNewDevice(); }));
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Upload failed,Please try again!"});
        QVERIFY(!FPrompter->Asked.constFirst().WaitCursor);
        QCOMPARE(Shown("Label_Model"), "Unknown");
        QCOMPARE(FramesWithCode(Sim(), 0xC0), 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    void everyWayOutOfAnOperationRestoresCursorAndBottomBar_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("completes");
        QTest::addColumn<QStringList>("messages");
        // One row for each way the operation can end: it returns normally, it throws an
        // EOperationFailure, or it calls Abort, which shows no message.
        QTest::newRow("success") << "success" << true << QStringList();
        QTest::newRow("failure") << "failure" << false << QStringList{"Upload failed,Please try again!"};
        QTest::newRow("silent abort") << "abort" << false << QStringList();
    }
    void everyWayOutOfAnOperationRestoresCursorAndBottomBar()
    {
        QFETCH(QString, end);
        QFETCH(bool, completes);
        QFETCH(QStringList, messages);
        auto *bar = FFrame->findChild<QProgressBar *>("ProgressBar");
        auto *tip = FFrame->findChild<QLabel *>("Label_UploadTip");
        bool hourglassWhileRunning = false;
        // The operation sets a range of 0 to 4 and steps once, so the progress bar and tip are
        // visible while it runs.
        const bool completed = RunUiAction([&] {
            RunDeviceOperation(*FFrame, [&] {
                FFrame->Progress().SetRange(0, 4);
                FFrame->Progress().SetTip(QStringLiteral("Reading"));
                FFrame->Progress().Step(1);
                // Widget state is sampled through OnWindowThread while the operation is still
                // inside its body, to prove the cursor, gate, bar and tip were all active then.
                OnWindowThread([&] {
                    hourglassWhileRunning = QApplication::overrideCursor() && TOperationGate::Busy()
                                            && !bar->isHidden() && !tip->isHidden();
                });
                if (end == QLatin1String("failure"))
                    throw EOperationFailure(QStringLiteral("APP_UploadFail"));
                if (end == QLatin1String("abort"))
                    Abort();
            });
        });
        // After any of the three ends, the cursor is restored, the gate is no longer busy, the bar
        // and tip are hidden, and no prompt was shown under a wait cursor.
        QCOMPARE(completed, completes);
        QVERIFY(hourglassWhileRunning);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!TOperationGate::Busy());
        QVERIFY(bar->isHidden());
        QVERIFY(tip->isHidden());
        QCOMPARE(FPrompter->MessageTexts(), messages);
        for (const TPromptRecord &asked : FPrompter->Asked)
            QVERIFY(!asked.WaitCursor);
    }

    void openingTheCardFilePageWithScanOnResetsTheReader_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("scan");
        QTest::addColumn<int>("resets");
        QTest::newRow("linked, scanning") << true << true << 1;
        QTest::newRow("linked, not scanning") << true << false << 0;
        // Not linked still asks for scanning, yet expects no reset frame.
        QTest::newRow("not linked") << false << true << 0;
    }
    void openingTheCardFilePageWithScanOnResetsTheReader()
    {
        QFETCH(bool, linked);
        QFETCH(bool, scan);
        QFETCH(int, resets);
        // Linking first clears the observations; the row then unplugs the station if it is meant
        // not to be linked.
        QVERIFY(Link());
        FHost->SimLink.SetPlugged(linked);
        // The card-file sub-page and the scan option are set before WorkPage moves to index 3, so
        // only that switch can send the 0xC9 reset, and no message may be shown.
        FFrame->findChild<QTabWidget *>("AccessPager")->setCurrentIndex(1);
        FFrame->findChild<QCheckBox *>("Chk_ScanFromDevice")->setChecked(scan);
        FFrame->findChild<QTabWidget *>("WorkPage")->setCurrentIndex(3);
        QCOMPARE(FramesWithCode(Sim(), 0xC9), resets);
        QVERIFY(FPrompter->MessageTexts().isEmpty());
    }
};

QTEST_MAIN(TestCheckNewDevice)
#include "tst_checknewdevice.moc"
