// The workbench's buttons against a door station over the in-process link: Upload fills
// every page, the downloads send what the pages show, and a second Upload reads it back.

#include "workbenchfakes.h"

#include "app/uiaction.h"
#include "core/ansicodepage.h"
#include "support/languagestate.h"
#include "support/testfiles.h"
#include "workbench/defdeviceworkframe.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <memory>

class TestWorkbenchDownloads : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;
    std::unique_ptr<TScriptedPrompter> FPrompter;
    std::unique_ptr<TFakeWorkbenchHost> FHost;
    std::unique_ptr<TDefDeviceWorkFrame> FFrame;

    TDoorStationSim &Sim() const { return FHost->Sim; }

    template <class T>
    T *Control(const char *name) const
    {
        T *control = FFrame->findChild<T *>(QLatin1String(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    void Click(const char *button) const { Control<QPushButton>(button)->click(); }
    int RoomTableRows() const { return Control<QTableView>("Grid_RoomTable")->model()->rowCount(); }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        ResetLanguageState(QLocale(QLocale::English, QLocale::UnitedStates), FFolder.Path());
        SetAnsiCodePage("windows-1252");
        FPrompter = std::make_unique<TScriptedPrompter>();
        FHost = std::make_unique<TFakeWorkbenchHost>();
        FFrame = std::make_unique<TDefDeviceWorkFrame>(*FHost);
        FHost->SimLink.SetPlugged(true);
        Sim().EditState([](DoorSim::TDoorStationState &state) {
            state.Basic.MonTime = 45;
            state.Adv.ToneSelect = 2;
            state.Lists.ProjectName = "Tower A";
            DoorSim::AddSampleNames(state, 3);
        });
    }

    void cleanup()
    {
        FFrame.reset();
        FHost.reset();
        FPrompter.reset();
    }

    void uploadFillsEveryPage()
    {
        Click("Btn_Upload");
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Upload success!"});
        QCOMPARE(Control<QSpinBox>("Edit_MonTime")->value(), 45);
        QCOMPARE(Control<QComboBox>("CB_ToneSelect")->count(), 4);
        QCOMPARE(Control<QComboBox>("CB_ToneSelect")->currentIndex(), 2);
        QCOMPARE(Control<QComboBox>("CB_Language")->count(), 3);
        QCOMPARE(Control<QLineEdit>("Edit_UnlockCode1")->text(), "1234");
        QCOMPARE(Control<QLineEdit>("Edit_ProjectName")->text(), "Tower A");
        QCOMPARE(RoomTableRows(), 3);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!Control<QWidget>("ProgressBar")->isVisible());
    }

    void aFailedUploadShowsWhatWasReadAndKeepsTheRoomTable()
    {
        FHost->SimLink.BeforeExecute = [this](const TBaseDeviceCmd &cmd) {
            if (cmd.CmdCode == 0xC0) {
                TSimFaults faults;
                faults.DropAcksAlways = true;
                Sim().SetFaults(faults);
            }
        };
        Click("Btn_Upload");
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Communication Failure,Please try again!"});
        QCOMPARE(Control<QSpinBox>("Edit_MonTime")->value(), 45);
        QCOMPARE(Control<QComboBox>("CB_ToneSelect")->currentIndex(), 2);
        QCOMPARE(RoomTableRows(), 0);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!Control<QWidget>("ProgressBar")->isVisible());
    }

    void withoutALinkedStationNothingIsSentOrSaid_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("upload") << "Btn_Upload";
        QTest::newRow("parameters") << "Btn_ParameterDownload";
        QTest::newRow("advanced") << "Btn_AdvParameterDownload";
        QTest::newRow("tags") << "Btn_DownloadTags";
    }
    void withoutALinkedStationNothingIsSentOrSaid()
    {
        QFETCH(QString, button);
        FHost->SimLink.SetPlugged(false);
        Click(qPrintable(button));
        QVERIFY(Sim().ReceivedFrames().isEmpty());
        QVERIFY(FPrompter->Asked.isEmpty());
    }

    // What the installer changed goes to the station, and a second Upload reads it back.
    void downloadsReadBack()
    {
        Click("Btn_Upload");
        Control<QSpinBox>("Edit_MonTime")->setValue(77);
        Control<QComboBox>("CB_ToneSelect")->setCurrentIndex(1);
        Control<QLineEdit>("Edit_ProjectName")->setText("Tower B");
        Click("Btn_ParameterDownload");
        Click("Btn_AdvParameterDownload");
        Click("Btn_DownloadTags");
        QCOMPARE(FPrompter->MessageTexts(),
                 (QStringList{"Upload success!", "Download success!", "Download success!", "Download success!"}));
        QCOMPARE(Sim().State().Basic.MonTime, 77);
        QCOMPARE(Sim().State().Adv.ToneSelect, 1);
        QCOMPARE(Sim().State().Lists.ProjectName, QByteArray("Tower B"));

        FFrame->NewDevice();
        QCOMPARE(Control<QSpinBox>("Edit_MonTime")->value(), 30);
        Click("Btn_Upload");
        QCOMPARE(Control<QSpinBox>("Edit_MonTime")->value(), 77);
        QCOMPARE(Control<QComboBox>("CB_ToneSelect")->currentIndex(), 1);
        QCOMPARE(Control<QLineEdit>("Edit_ProjectName")->text(), "Tower B");
        QCOMPARE(RoomTableRows(), 3);
    }

    void clearTagsEmptiesTheEditorsAndSendsNothing()
    {
        Control<QLineEdit>("Edit_ProjectName")->setText("Tower A");
        Click("Btn_ClearTags");
        QVERIFY(Control<QLineEdit>("Edit_ProjectName")->text().isEmpty());
        QVERIFY(FFrame->Device().ProjectName.isEmpty());
        QVERIFY(Sim().ReceivedFrames().isEmpty());
        QVERIFY(FFrame->DataChanged());
    }
};

QTEST_MAIN(TestWorkbenchDownloads)
#include "tst_workbenchdownloads.moc"
