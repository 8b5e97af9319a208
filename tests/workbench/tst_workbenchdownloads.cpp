// The workbench's buttons against a door station over the in-process link: Upload fills
// every page, the downloads send what the pages show, and a second Upload reads it back.

#include "i18n/textcatalogue.h"
#include "support/windowthread.h"
#include "rowsharedframebed.h"
#include "support/workbenchtestbed.h"

#include "shell/uiaction.h"
#include "core/ansicodepage.h"
#include "support/modaldialog.h"
#include "support/programstate.h"
#include "support/refusedvalues.h"
#include "support/testfiles.h"
#include "shell/userprompter.h"
#include "workbench/comboindex.h"
#include "workbench/operations/stationcompare.h"
#include "frame/workbenchframe.h"
#include "cardlist/cardlistdocument.h"
#include "workbench/pages/accessfile/accessfilepage.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Once armed, the station answers the next link test and then drops, before the one after.
class TLinkDroppingAfterFirstTest : public TInProcessLink
{
public:
    using TInProcessLink::TInProcessLink;
    QString DeviceType() const override
    {
        return !Armed || FTests++ == 0 ? TInProcessLink::DeviceType() : QString();
    }
    bool Armed = false;

private:
    mutable int FTests = 0;
};

class THostWithDroppingLink : public TFakeWorkbenchHost
{
public:
    TDeviceLink &Link() override { return Dropping; }
    TLinkDroppingAfterFirstTest Dropping{Sim};
};

// Runs handler on the next modal dialog that comes up while the watch lives: a dialog
// that never came leaves nothing behind to answer a later test's dialog.
class TDialogWatch
{
public:
    explicit TDialogWatch(std::function<void(QWidget *)> handler)
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this, handler = std::move(handler)] {
            if (QWidget *dialog = ReadyModalDialog()) {
                FTimer.stop();
                handler(dialog);
            }
        });
        FTimer.start();
    }

private:
    QTimer FTimer;
};

const QString UnknownValuesText =
    QStringLiteral("These values are not known, so nothing was sent. Upload from the device first, or set them:");

// A record whose every value is known, as a project file of this version holds it.
TDevice_VQL27X KnownRecord()
{
    TDevice_VQL27X device;
    device.Unlockcode1 = "2468";
    device.Unlockcode2 = "1357";
    device.InputMode = "00000000";
    device.ToneText = "Westminster";
    device.LanguageText = "English";
    return device;
}

void SetUnknown(TDevice_VQL27X &device, const QString &field)
{
    static const QHash<QString, qint32 TDevice_VQL27X::*> fields{
        {"MonSpeak", &TDevice_VQL27X::MonSpeak},         {"MonUnLock", &TDevice_VQL27X::MonUnLock},
        {"UnLockRelay", &TDevice_VQL27X::UnLockRelay},   {"DoorplateMode", &TDevice_VQL27X::DoorplateMode},
        {"ToneSelect", &TDevice_VQL27X::ToneSelect},     {"DateMode", &TDevice_VQL27X::DateMode},
        {"TimeMode", &TDevice_VQL27X::TimeMode},         {"RZ_DCC", &TDevice_VQL27X::RZ_DCC},
        {"WorkingMode", &TDevice_VQL27X::WorkingMode},   {"RoomTableMode", &TDevice_VQL27X::RoomTableMode},
        {"Language", &TDevice_VQL27X::Language}};
    QVERIFY2(fields.contains(field), qPrintable(field));
    device.*fields.value(field) = UnknownValue;
}

// A project file as earlier versions wrote it: no unlock codes, input mode, room-table
// mode or language.
const QByteArray OlderProject =
    R"(<Root><FileInfo PCName="pc" ExportTime="2026-01-01 10:00:00" XMLFileVer="V1.0"/>)"
    R"(<Device DeviceType="VQL27" DevProjectName="Park" DeviceName="Block B" MonTime="31" CamSwitchTime="41")"
    R"( UnLockTime="6" WaitTime="32" TalkTime="91" MonSpeak="0" MonUnLock="2" UnLockRelay="1" WorkVoltage="12.00")"
    R"( StandbyVoltage="13.00" Model="VQL27X" RZ_DCC="1" DoorplateMode="1" DateMode="1" ToneVoluem="9")"
    R"( WorkingMode="2" ToneSelect="1" TimeMode="1"><NameLists/></Device></Root>)";

} // namespace

class TestWorkbenchDownloads : public TRowSharedFrameBed
{
    Q_OBJECT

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

    // The payloads of the frames with code the station received, in order; command 40's
    // clock (offsets 12 to 17) blanked, so that two downloads compare.
    QList<QByteArray> Payloads(quint8 code) const
    {
        QList<QByteArray> payloads;
        for (const TSimReceivedFrame &frame : Sim().ReceivedFrames()) {
            if (frame.Code != code)
                continue;
            payloads.append(code == 0x40 ? QByteArray(frame.Payload).replace(12, 6, QByteArray(6, '.')) : frame.Payload);
        }
        return payloads;
    }

    void OpenProject(const QString &fileName)
    {
        FPrompter->FileNames.enqueue(fileName);
        QVERIFY(RunUiAction([&] { FFrame->LoadFromFile(); }));
    }

    // Every value the station holds away from a fresh record's, so that a value taken from
    // anywhere else shows.
    void GiveTheStationItsOwnValues()
    {
        Sim().EditState([](DoorSim::TDoorStationState &state) {
            state.Basic.MonSpeak = 0;
            state.Basic.MonUnLock = 2;
            state.Basic.UnlockRelay = 1;
            state.Adv.DoorplateMode = 1;
            state.Adv.ToneSelect = 2;
            state.Adv.DateMode = 1;
            state.Adv.TimeMode = 1;
            state.Adv.RzDcc = 1;
            state.Adv.WorkingMode = 3;
            state.Adv.RoomTableMode = 1;
            state.Adv.Language = 1;
            state.Adv.UnlockCode1 = "0000";
            state.Adv.UnlockCode2 = "0000";
            state.Adv.InputMode = "00000000";
        });
    }

    // Runs Compare with Device on what the station holds now and returns the comparison's
    // rows ("caption|file|station"); "failed" when the comparison ended with a message.
    QStringList ComparedRows()
    {
        QStringList rows;
        const TDialogWatch watch([&rows](QWidget *dialog) {
            const QAbstractItemModel *model = dialog->findChild<QTableView *>(QStringLiteral("Grid_Compare"))->model();
            for (int row = 0; row < model->rowCount(); ++row)
                rows << QStringList{model->index(row, 0).data().toString(), model->index(row, 1).data().toString(),
                                    model->index(row, 2).data().toString()}.join(u'|');
            dialog->close();
        });
        Sim().ClearObservations();
        if (!RunUiAction([this] { FFrame->CompareWithDevice(); }))
            rows << QStringLiteral("failed");
        return rows;
    }

private slots:
    void init()
    {
        // The rows over the value rules only download what the pages show.
        const QByteArray function = QTest::currentTestFunction();
        QVERIFY(SetUpBed(TStation::Unplugged, TFrameAt::SetUp, function == "aValueOutsideItsRulesNeverLeavesAPage"
                                                  || function == "anEmptySelectionNeverReachesTheWire"));
        QVERIFY2(FLeftovers.isEmpty(), qPrintable(FLeftovers.join(u'\n')));
        FHost->SimLink.SetPlugged(true);
        Sim().EditState([](DoorSim::TDoorStationState &state) {
            state.Basic.MonTime = 45;
            state.Adv.ToneSelect = 2;
            state.Lists.ProjectName = "Tower A";
            DoorSim::AddSampleNames(state, 3);
        });
    }
    void cleanup() { TearDownBed(); }
    void cleanupTestCase() { EndSharing(); }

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

    void withoutALinkedStationNothingIsSentButTheUserIsTold_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("upload") << "Btn_Upload";
        QTest::newRow("parameters") << "Btn_ParameterDownload";
        QTest::newRow("advanced") << "Btn_AdvParameterDownload";
        QTest::newRow("tags") << "Btn_DownloadTags";
    }
    void withoutALinkedStationNothingIsSentButTheUserIsTold()
    {
        QFETCH(QString, button);
        FHost->SimLink.SetPlugged(false);
        Click(qPrintable(button));
        QVERIFY(Sim().ReceivedFrames().isEmpty());
        QCOMPARE(FPrompter->MessageTexts(), QStringList{Text(u"APP_NoDeviceLinked")});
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

    // No selection in a combo (or typed text naming no item) never reaches the wire as -1:
    // the record's value goes; without a known one the download is refused naming the
    // control, before anything is sent.
    void anEmptySelectionNeverReachesTheWire_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("stationValue");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        const auto row = [](const char *control, const char *typed, const char *button, int code, int offset,
                            int value, const char *field, const char *caption) {
            QTest::newRow(*typed ? qPrintable(QStringLiteral("%1 typed").arg(control)) : control)
                << control << typed << button << code << offset << value << field << caption;
        };
        row("CB_MonSpeak", "", "Btn_ParameterDownload", 0x30, 10, 0, "MonSpeak", "Mon Speak");
        row("CB_MonUnlock", "", "Btn_ParameterDownload", 0x30, 11, 2, "MonUnLock", "Mon Unlock");
        row("CB_UnlockRelay", "", "Btn_ParameterDownload", 0x30, 12, 1, "UnLockRelay", "Unlock Relay");
        row("CB_DoorplateMode", "", "Btn_AdvParameterDownload", 0x40, 2, 1, "DoorplateMode", "Doorplate Mode");
        row("CB_ToneSelect", "", "Btn_AdvParameterDownload", 0x40, 5, 2, "ToneSelect", "Tone Select");
        row("CB_DateMode", "", "Btn_AdvParameterDownload", 0x40, 7, 1, "DateMode", "Date Mode");
        row("CB_TimeMode", "", "Btn_AdvParameterDownload", 0x40, 8, 1, "TimeMode", "Time Mode");
        row("CB_RZ_DCC", "", "Btn_AdvParameterDownload", 0x40, 9, 1, "RZ_DCC", "RZ-DCC");
        row("CB_WorkingMode", "", "Btn_AdvParameterDownload", 0x40, 10, 3, "WorkingMode", "Working Mode");
        row("Edit_RoomTableMode", "", "Btn_AdvParameterDownload", 0x40, 30, 1, "RoomTableMode", "Room Table Mode");
        row("Edit_RoomTableMode", "own rule", "Btn_AdvParameterDownload", 0x40, 30, 1, "RoomTableMode",
            "Room Table Mode");
        row("CB_Language", "", "Btn_AdvParameterDownload", 0x40, 35, 1, "Language", "Language");
    }
    void anEmptySelectionNeverReachesTheWire()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(int, code);
        QFETCH(int, offset);
        QFETCH(int, stationValue);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        GiveTheStationItsOwnValues();
        auto *combo = Control<QComboBox>(qPrintable(control));

        // Read from the station: its value goes out again.
        Click("Btn_Upload");
        combo->setCurrentIndex(-1);
        if (!typed.isEmpty())
            combo->setEditText(typed);
        Sim().ClearObservations();
        Click(qPrintable(button));
        QCOMPARE(Payloads(quint8(code)).size(), 1);
        QCOMPARE(int(Payloads(quint8(code)).first().at(offset)), 0x30 + stationValue);

        // From a project file that does not know it: refused, naming the control.
        TDevice_VQL27X project = KnownRecord();
        SetUnknown(project, field);
        project.SaveToFile(FFolder.FilePath("unknown.ddx"));
        OpenProject(FFolder.FilePath("unknown.ddx"));
        QCOMPARE(ComboItemIndex(combo), -1);
        Sim().ClearObservations();
        FPrompter->Asked.clear();
        Click(qPrintable(button));
        QCOMPARE(FPrompter->MessageTexts(), QStringList{UnknownValuesText + u'\n' + caption});
        QVERIFY(Sim().ReceivedFrames().isEmpty());
    }

    // A project holds the station's whole configuration: downloading the reopened project
    // sends what downloading before the save sent.
    void aReopenedProjectDownloadsTheSameBytes()
    {
        GiveTheStationItsOwnValues();
        Click("Btn_Upload");
        Control<QTableView>("Grid_RoomTable")->model()->setData(
            Control<QTableView>("Grid_RoomTable")->model()->index(1, 2), QString()); // a row without a name
        Sim().ClearObservations();
        for (const char *button : {"Btn_ParameterDownload", "Btn_AdvParameterDownload", "Btn_DownloadRoomTable"})
            Click(button);
        const QList<QByteArray> before = Payloads(0x30) + Payloads(0x40) + Payloads(0x33);
        QCOMPARE(before.size(), 1 + 1 + 2);

        FPrompter->FileNames.enqueue(FFolder.FilePath("station.ddx"));
        QVERIFY(RunUiAction([&] { FFrame->SaveAs(); }));
        FFrame->NewDevice();
        OpenProject(FFolder.FilePath("station.ddx"));
        QCOMPARE(Control<QLineEdit>("Edit_InputMode")->text(), "00000000");
        QCOMPARE(Control<QLineEdit>("Edit_UnlockCode1")->text(), "0000");
        QCOMPARE(Control<QComboBox>("Edit_RoomTableMode")->currentIndex(), 1);
        QCOMPARE(RoomTableRows(), 3);
        // The tone and language lists are the station's: the project names its choices.
        Control<QComboBox>("CB_Language")->clear();
        FFrame->ShowAllPages();
        QCOMPARE(Control<QComboBox>("CB_Language")->placeholderText(), "Deutsch");

        Sim().ClearObservations();
        for (const char *button : {"Btn_ParameterDownload", "Btn_AdvParameterDownload", "Btn_DownloadRoomTable"})
            Click(button);
        QCOMPARE(Payloads(0x30) + Payloads(0x40) + Payloads(0x33), before);
    }

    // An older project file does not say what the station's codes, modes and language are:
    // its download is refused rather than sending what a previous station or a fresh start
    // left in the record.
    void anOlderProjectsDownloadIsRefused()
    {
        Click("Btn_Upload");
        WriteTestFile(FFolder.FilePath("older.ddx"), OlderProject);
        OpenProject(FFolder.FilePath("older.ddx"));
        QVERIFY(Control<QLineEdit>("Edit_UnlockCode1")->text().isEmpty());
        Sim().ClearObservations();
        FPrompter->Asked.clear();
        Click("Btn_AdvParameterDownload");
        QCOMPARE(FPrompter->MessageTexts(),
                 QStringList{UnknownValuesText + "\nLanguage, Room Table Mode, Unlock Code 1, Unlock Code 2, Input Mode"});
        QVERIFY(Sim().ReceivedFrames().isEmpty());
        // The parameter page's values are all in the file.
        Click("Btn_ParameterDownload");
        QCOMPARE(Payloads(0x30).size(), 1);
    }

    // A project file's value outside its range or list never leaves a page: the download
    // names it and nothing reaches the station.
    void aValueOutsideItsRulesNeverLeavesAPage_data() { AddValuesOutsideTheirRules(); }
    void aValueOutsideItsRulesNeverLeavesAPage()
    {
        QFETCH(QString, key);
        QFETCH(int, number);
        const TStationValue &value = StationValue(key);
        Click("Btn_Upload");
        TDevice_VQL27X project = KnownRecord();
        project.*value.Field = number;
        project.SaveToFile(FFolder.FilePath("outside.ddx"));
        OpenProject(FFolder.FilePath("outside.ddx"));
        Sim().ClearObservations();
        FPrompter->Asked.clear();
        Click(value.Group == TValueGroup::Params ? "Btn_ParameterDownload" : "Btn_AdvParameterDownload");
        const QStringList messages = FPrompter->MessageTexts();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(CaptionWithoutColon(value.CaptionKey)), qPrintable(messages.first()));
        QVERIFY(Sim().ReceivedFrames().isEmpty());
    }

    // What the user typed since the last Upload, Open or Save is not replaced unasked.
    void uploadAsksBeforeReplacingHandEdits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("answer");
        for (const char *edit : {"talk time", "room table"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, No").arg(edit))) << edit << IDNO;
            QTest::newRow(qPrintable(QStringLiteral("%1, Yes").arg(edit))) << edit << IDYES;
        }
    }
    void uploadAsksBeforeReplacingHandEdits()
    {
        QFETCH(QString, edit);
        QFETCH(int, answer);
        auto *talk = Control<QSpinBox>("Edit_TalkTime");
        auto *names = Control<QTableView>("Grid_RoomTable")->model();
        Click("Btn_Upload");
        QVERIFY(!FFrame->EditedByHand());
        if (edit == "talk time") {
            talk->setValue(200);
        } else {
            QVERIFY(names->setData(names->index(0, 2), "Typed"));
            Click("Btn_RT_Insert"); // stores the edited row
        }
        QVERIFY(FFrame->EditedByHand());
        Sim().ClearObservations();
        FPrompter->Asked.clear();
        FPrompter->Answers.enqueue(answer);
        Click("Btn_Upload");
        QCOMPARE(FPrompter->MessageTexts().first(), "You have changed values by hand since the last Upload, Open or "
                                                    "Save. Replace them with the values of the device?");
        if (answer == IDNO) {
            QCOMPARE(FPrompter->MessageTexts().size(), 1);
            QVERIFY(Sim().ReceivedFrames().isEmpty());
            QCOMPARE(talk->value(), edit == "talk time" ? 200 : 120);
            QCOMPARE(names->index(0, 2).data().toString(), edit == "talk time" ? "Resident 1" : "Typed");
            QVERIFY(FFrame->EditedByHand());
        } else {
            QCOMPARE(FPrompter->MessageTexts().constLast(), "Upload success!");
            QCOMPARE(talk->value(), 120);
            QCOMPARE(RoomTableRows(), 3);
            QVERIFY(!FFrame->EditedByHand());
        }
    }

    // Values the program put on the pages are no edits: after an Upload, an Open or a Save
    // the next Upload asks nothing.
    void uploadAfterUploadOpenOrSaveAsksNothing()
    {
        Click("Btn_Upload");
        Click("Btn_Upload");
        Control<QSpinBox>("Edit_TalkTime")->setValue(200);
        FPrompter->FileNames.enqueue(FFolder.FilePath("p.ddx"));
        QVERIFY(RunUiAction([&] { FFrame->SaveAs(); }));
        Click("Btn_Upload");
        OpenProject(FFolder.FilePath("p.ddx"));
        Click("Btn_Upload");
        QCOMPARE(FPrompter->MessageTexts(), QStringList(4, "Upload success!"));
    }

    // The link can drop between the button's test of it and the read's own: nothing was read,
    // and the user is told the station is not connected, not that the upload succeeded.
    void anUploadThatReadNothingSaysTheStationIsNotConnected()
    {
        FFrame.reset();
        THostWithDroppingLink host;
        TWorkbenchFrame frame(host);
        host.Dropping.Armed = true;
        frame.findChild<QPushButton *>("Btn_Upload")->click();
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"The device not connected"});
        QCOMPARE(host.Dropping.Executed(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    void roomTableEditsAreUnsavedChangesOfTheFrame()
    {
        Click("Btn_Upload");
        FPrompter->FileNames.enqueue(FFolder.FilePath("p.ddx"));
        QVERIFY(RunUiAction([&] { FFrame->SaveAs(); }));
        QVERIFY(!FFrame->DataChanged());
        FPrompter->Answers.enqueue(IDYES);
        Click("Btn_RT_Delete");
        QVERIFY(FFrame->DataChanged());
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

    // Compare with Device: what the pages hold against the station, written nowhere.
    void compareShowsWhatADownloadWouldChange()
    {
        Click("Btn_Upload");
        Control<QSpinBox>("Edit_MonTime")->setValue(50);
        Control<QLineEdit>("Edit_ProjectName")->setText(QStringLiteral("Tower B"));
        QCOMPARE(ComparedRows(), (QStringList{"Monitor Timing|50|45", "Project Name|Tower B|Tower A"}));
        for (const TSimReceivedFrame &frame : Sim().ReceivedFrames())
            QVERIFY2(!QList<quint8>({0x30, 0x40, 0x33, 0x35}).contains(frame.Code), qPrintable(QString::number(frame.Code, 16)));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!Control<QWidget>("ProgressBar")->isVisible());
    }

    // The card list of the card-file page is compared too: a card the station lacks, and a
    // station's card the list lacks. Without a list no card is read.
    void compareCoversTheCardList()
    {
        Sim().EditState([](DoorSim::TDoorStationState &state) { DoorSim::AddSampleCards(state, 2); });
        Click("Btn_Upload");
        const auto cardReads = [this] {
            int reads = 0;
            for (const TSimReceivedFrame &frame : Sim().ReceivedFrames())
                reads += frame.Code == 0xC1;
            return reads;
        };
        QCOMPARE(ComparedRows(), QStringList{});
        QCOMPARE(cardReads(), 0);

        TCardListDocument &list = FFrame->findChild<TAccessFilePage *>()->CardList();
        list.AppendCard(QStringLiteral("10000001"), QStringLiteral("01"));
        list.AppendCard(QStringLiteral("10000003"), QStringLiteral("05"));
        QCOMPARE(ComparedRows(), (QStringList{"Card No. 10000003|05|", "Card No. 10000002||02"}));
        QVERIFY(cardReads() > 0);
        for (const TSimReceivedFrame &frame : Sim().ReceivedFrames())
            QVERIFY(!QList<quint8>({0xC4, 0xC5, 0xC6, 0xC7}).contains(frame.Code));
    }

    // Cancel during the station's read: no comparison is shown, nothing is written, and the
    // message says so.
    void aCancelledCompareShowsNothing()
    {
        int reads = 0;
        FHost->SimLink.BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            if (cmd.CmdCode == 0x34 && ++reads == 1)
                OnWindowThread([&] { Control<QPushButton>("Btn_CancelOperation")->click(); });
        };
        bool compareShown = false;
        const TDialogWatch watch([&](QWidget *dialog) {
            compareShown = true;
            dialog->close();
        });
        QVERIFY(!RunUiAction([this] { FFrame->CompareWithDevice(); }));
        FHost->SimLink.BeforeExecute = nullptr;
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Compare cancelled: nothing was compared."});
        QVERIFY(!compareShown);
        QVERIFY(Control<QWidget>("Btn_CancelOperation")->isHidden());
        for (const TSimReceivedFrame &frame : Sim().ReceivedFrames())
            QVERIFY(!QList<quint8>({0x30, 0x40, 0x33, 0x35}).contains(frame.Code));
    }

    void compareWithoutAStationSaysSo()
    {
        FHost->SimLink.SetPlugged(false);
        QVERIFY(!RunUiAction([this] { FFrame->CompareWithDevice(); }));
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"The device not connected"});
    }
};

QTEST_MAIN(TestWorkbenchDownloads)
#include "tst_workbenchdownloads.moc"
