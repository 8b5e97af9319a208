// The workbench frame without a bus: its pages, the record shown and taken, the change
// flag, the project-file commands through the prompter, the language and the progress.

#include "rowsharedframebed.h"
#include "support/workbenchtestbed.h"

#include "core/apppath.h"
#include "shell/messagehelpers.h"
#include "shell/uiaction.h"
#include "device/devicedata.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "core/ansicodepage.h"
#include "support/programstate.h"
#include "support/modaldialog.h"
#include "support/testfiles.h"
#include "workbench/comboindex.h"
#include "forms/rangespinbox.h"
#include "frame/workbenchframe.h"
#include "settings/programoptions.h"
#include "workbench/pages/debug/debugpage.h"
#include "shell/buttonmnemonics.h"
#include "workbench/workbenchpage.h"
#include "workbench/operationscope.h"
#include "workbench/voltagetext.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

// Tests of the workbench frame with no station on the link. init builds a fresh bed before each
// row and cleanup tears it down; a few named rows pass true as SetUpBed's last argument. Helpers
// write project files into the bed's folder, and the prompter's FileNames queue answers the open
// and save dialogs in order.
class TestDefDeviceWorkFrame : public TRowSharedFrameBed
{
    Q_OBJECT

private:
    // Every file a row writes or opens lives in the bed's folder, so rows name files relative to
    // it and never touch a real path.
    QString Path(const QString &name) const { return FFolder.FilePath(name); }

    // A project file with the record's defaults and the given model and tone.
    QString WriteProject(const QString &name, const QString &model, int toneSelect = 3)
    {
        // Starts from a default record, so the file holds the record's defaults except the fields
        // set below.
        TDevice_VQL27X device;
        device.Model = model;
        // Defaults to 3; deviceListsNotYetReadKeepTheRecordsValues passes 2 to check how a tone
        // list of a given length treats it.
        device.ToneSelect = toneSelect;
        // 120 differs from the frame's factory 30, so a row can tell a loaded project from a fresh
        // one: newDeviceShowsTheDefaultsUnderNoName sees 120 after Open and 30 after NewDevice.
        device.MonTime = 120;
        // A project name that NewDevice must clear, as newDeviceShowsTheDefaultsUnderNoName checks
        // with an empty Edit_ProjectName.
        device.ProjectName = QStringLiteral("Tower");
        device.SaveToFile(Path(name));
        // Returns the full path so a caller can enqueue it as the answer to the Open dialog that
        // LoadFromFile shows.
        return Path(name);
    }

    // The boolean is what the rows assert: false for a cancelled Save, a foreign file or a failed
    // write, true for a cancelled Open.
    bool Run(const std::function<void()> &action) { return RunUiAction(action); }

private slots:
    // Each row gets an unplugged station and a frame set up at first use; only the five functions
    // named below pass true as the last argument.
    void init()
    {
        // These rows only look at the frame, type into it or click it without a station.
        static const QSet<QByteArray> sharing{"everyListedEditorMarksAChange", "uploadButtonIsHiddenOnDebugTraceAndAccess",
                                              "deviceButtonsWithoutAStationSaySo", "nothingIsCutOffOnTheBuiltPages",
                                              "aValueOutsideItsRangeIsFlaggedAndNotSent"};
        // A failed set-up fails the row at once instead of letting it run against a half-built
        // bed.
        QVERIFY(SetUpBed(TStation::Unplugged, TFrameAt::FirstUse, sharing.contains(QTest::currentTestFunction())));
        // Anything the bed reports in FLeftovers fails the row, with its entries one per line in
        // the message.
        QVERIFY2(FLeftovers.isEmpty(), qPrintable(FLeftovers.join(u'\n')));
    }
    // Runs after every row, so no row sees the frame, files or prompter answers of the one before.
    void cleanup() { TearDownBed(); }
    // Runs once after the last row; sharing ends there rather than per row.
    void cleanupTestCase() { EndSharing(); }

    // A fresh frame opens on the first tab with the factory parameters, no change flag, every
    // information value "Unknown", the unlinked marker, no progress bar and the scan timer
    // stopped.
    void startsOnTheInformationPageWithFactoryParameters()
    {
        QTabWidget *pages = Child<QTabWidget>("WorkPage");
        QCOMPARE(pages->currentIndex(), 0);
        const QStringList names = {"Page_Info", "Page_Param", "Page_AdvParam", "Page_Access",
                                   "Page_RoomTable", "Page_Debug", "Page_Trace"};
        const QStringList captions = {"Information", "Parameter", "Advance", "Access Control",
                                      "Room Table", "Debug", "Trace"};
        // Comparing the count first makes an added or removed page fail here rather than as a
        // shifted name below.
        QCOMPARE(pages->count(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(pages->widget(i)->objectName(), names.at(i));
            QCOMPARE(pages->tabText(i), captions.at(i));
        }
        // Factory timings: monitor 30, wait 30, talk 90, unlock 5, the same values Restore To
        // Default brings back.
        QCOMPARE(Child<QSpinBox>("Edit_MonTime")->value(), 30);
        QCOMPARE(Child<QSpinBox>("Edit_WaitTime")->value(), 30);
        QCOMPARE(Child<QSpinBox>("Edit_TalkTime")->value(), 90);
        QCOMPARE(Child<QSpinBox>("Edit_UnlockTime")->value(), 5);
        QCOMPARE(Child<QComboBox>("CB_MonSpeak")->currentText(), "Enabled");
        QCOMPARE(Child<QComboBox>("CB_MonUnlock")->currentText(), "Enable");
        QCOMPARE(Child<QComboBox>("CB_UnlockRelay")->currentText(), "Normally Open");
        QVERIFY(!Frame().DataChanged());
        for (const char *value : {"Label_Model", "Label_HDVer", "Label_SoftVer", "Label_WorkVoltage",
                                  "Label_AccessControl", "Label_AccessCardNumber"})
            QCOMPARE(Child<QLabel>(value)->text(), "Unknown");
        // The station is unplugged in init, so only the unlinked marker shows.
        QVERIFY(Child<QLabel>("Label_PDevLink")->isHidden());
        QVERIFY(!Child<QLabel>("Label_PDevUnLink")->isHidden());
        QVERIFY(Child<QProgressBar>("ProgressBar")->isHidden());
        QVERIFY(!Child<QTimer>("ScanTimer")->isActive());
        // The tooltip is the hint text with the shortcut appended in brackets;
        // aLanguageChangeKeepsTheChosenValues checks the same pattern with a translated hint.
        QCOMPARE(Child<QPushButton>("Btn_Upload")->toolTip(), "To upload all informations from device and display (Ctrl+U)");
    }

    // NewDevice replaces a loaded and edited record with the defaults, names the window "UnNamed",
    // forgets the file and clears the change flag.
    void newDeviceShowsTheDefaultsUnderNoName()
    {
        // The queued name answers the Open dialog, so LoadFromFile reads the project just written.
        FPrompter->FileNames.enqueue(WriteProject("tower.ddx", "VQL27X"));
        QVERIFY(Run([&] { Frame().LoadFromFile(); }));
        QCOMPARE(Child<QSpinBox>("Edit_MonTime")->value(), 120);
        // One combo change after the load is enough to set the flag that NewDevice must then
        // clear.
        Child<QComboBox>("CB_UnlockRelay")->setCurrentIndex(1);
        QVERIFY(Frame().DataChanged());

        // Both the loaded MonTime 120 and the hand-set relay index 1 must give way to the factory
        // values.
        Frame().NewDevice();
        QCOMPARE(Child<QSpinBox>("Edit_MonTime")->value(), 30);
        QCOMPARE(Child<QComboBox>("CB_UnlockRelay")->currentIndex(), 0);
        QCOMPARE(Child<QLineEdit>("Edit_ProjectName")->text(), QString());
        QCOMPARE(FHost->Titles.constLast(), "UnNamed");
        QVERIFY(!Frame().DataChanged());
        QVERIFY(Frame().Device().DeviceFile.isEmpty());
        // The information page is left as it was.
        QCOMPARE(Child<QLabel>("Label_Model")->text(), "VQL27X");
    }

    // One row per editor that must set the change flag when its value changes.
    void everyListedEditorMarksAChange_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"Edit_ProjectName", "Edit_DeviceName", "Edit_MonTime", "Edit_WaitTime",
                                 "Edit_TalkTime", "Edit_UnlockTime", "CB_MonSpeak", "CB_MonUnlock", "CB_UnlockRelay",
                                 "CB_DoorplateMode", "CB_ToneSelect", "Edit_ToneVolume", "CB_DateMode", "CB_TimeMode",
                                 "CB_WorkingMode", "CB_Language", "Edit_UnlockCode1", "Edit_UnlockCode2",
                                 "Edit_InputMode", "Edit_RoomTableMode", "CB_RZ_DCC"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Changes the editor by its kind so that its value surely differs from before, then expects
    // the change flag.
    void everyListedEditorMarksAChange()
    {
        QFETCH(QString, name);
        QWidget *editor = Child<QWidget>(name);
        QVERIFY(!Frame().DataChanged());
        if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            // Any text differs from a freshly set-up editor's, so setting "12" is a change for
            // each line edit.
            edit->setText(QStringLiteral("12"));
        } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
            // Jumps to whichever end the spin box is not at: at the maximum it goes to the
            // minimum, otherwise to the maximum.
            spin->setValue(spin->value() == spin->maximum() ? spin->minimum() : spin->maximum());
        } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // Combos filled from the station, such as tone and language, are empty before an
            // Upload, so two items are added to give the selection somewhere to move.
            if (combo->count() == 0)
                combo->addItems({QStringLiteral("first"), QStringLiteral("second")});
            // Toggles between items 0 and 1: from 1 it goes to 0, from 0 or no selection to 1, so
            // the index always changes.
            combo->setCurrentIndex(combo->currentIndex() == 1 ? 0 : 1);
        }
        QVERIFY(Frame().DataChanged());
    }

    // Edit_RoomTableMode is an editable combo: text typed into it, naming no item, must set the
    // flag just as a selection does.
    void typingIntoTheRoomTableModeMarksAChange()
    {
        Child<QComboBox>("Edit_RoomTableMode")->setEditText(QStringLiteral("own rule"));
        QVERIFY(Frame().DataChanged());
    }

    // Restore To Default on values that already are the defaults says so and sets no flag.
    void restoringValuesAlreadyShownMarksNothing()
    {
        Child<QPushButton>("Btn_ResetParams")->click();
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"The values were the defaults already: nothing has changed."});
        QVERIFY(!Frame().DataChanged());
        // The hand-set talk time is discarded by NewDevice, which also clears the flag, so the
        // second restore again finds only defaults.
        Child<QSpinBox>("Edit_TalkTime")->setValue(200);
        Frame().NewDevice();
        QVERIFY(!Frame().DataChanged());
        Child<QPushButton>("Btn_ResetParams")->click();
        QVERIFY(!Frame().DataChanged());
    }

    // Restore To Default on the parameter page brings back the factory timings and selections,
    // sets the flag and lists each changed value as "caption: old → new".
    void restoreToDefaultOnTheParameterPage()
    {
        // 600 is the top of Monitor Timing's range (6 to 600 s), a legal value that differs from
        // the factory 30.
        Child<QSpinBox>("Edit_MonTime")->setValue(600);
        Child<QSpinBox>("Edit_UnlockTime")->setValue(1);
        // Index 0 of CB_MonSpeak is "Disabled"; the factory index is 1, "Enabled", as the message
        // below shows.
        Child<QComboBox>("CB_MonSpeak")->setCurrentIndex(0);
        // Index 3 is "Enable and close in 5s"; the factory index 1 is "Enable".
        Child<QComboBox>("CB_MonUnlock")->setCurrentIndex(3);
        Child<QComboBox>("CB_UnlockRelay")->setCurrentIndex(1);
        Child<QPushButton>("Btn_ResetParams")->click();
        QCOMPARE(Child<QSpinBox>("Edit_MonTime")->value(), 30);
        QCOMPARE(Child<QSpinBox>("Edit_WaitTime")->value(), 30);
        QCOMPARE(Child<QSpinBox>("Edit_TalkTime")->value(), 90);
        QCOMPARE(Child<QSpinBox>("Edit_UnlockTime")->value(), 5);
        QCOMPARE(Child<QComboBox>("CB_MonSpeak")->currentIndex(), 1);
        QCOMPARE(Child<QComboBox>("CB_MonUnlock")->currentIndex(), 1);
        QCOMPARE(Child<QComboBox>("CB_UnlockRelay")->currentIndex(), 0);
        QVERIFY(Frame().DataChanged());
        // The timings in seconds, as the page shows them.
        QCOMPARE(FPrompter->MessageTexts(),
                 QStringList{QStringLiteral("Restore To Default changed these values:\n"
                                            "Monitor Timing: 600 s \u2192 30 s\n"
                                            "Unlock Timing: 1 s \u2192 5 s\n"
                                            "Mon Speak: Disabled \u2192 Enabled\n"
                                            "Mon Unlock: Enable and close in 5s \u2192 Enable\n"
                                            "Unlock Relay: Normally Close \u2192 Normally Open")});
    }

    // With five tones the factory tone, index 3, exists; with two it does not, so the combo is
    // left with no selection.
    void restoreToDefaultOnTheAdvancedPage_data()
    {
        QTest::addColumn<int>("tones");
        QTest::addColumn<int>("toneAfterRestore");
        QTest::newRow("five tones: the fourth") << 5 << 3;
        QTest::newRow("two tones: no selection") << 2 << -1;
    }
    void restoreToDefaultOnTheAdvancedPage()
    {
        QFETCH(int, tones);
        QFETCH(int, toneAfterRestore);
        // No Upload has run, so the tone list is built by hand with the row's number of items.
        auto *tone = Child<QComboBox>("CB_ToneSelect");
        for (int i = 0; i < tones; ++i)
            tone->addItem(QStringLiteral("Tone %1").arg(i));
        auto *language = Child<QComboBox>("CB_Language");
        // Language is not among the factory values: the row sets index 2 and expects it untouched
        // by the restore.
        language->addItems({"English", "Deutsch", "Francais"});
        language->setCurrentIndex(2);
        tone->setCurrentIndex(1);
        // Sets six combos to 1; the restore brings back five to 0 and leaves Edit_RoomTableMode at
        // 1.
        for (const char *combo : {"CB_DoorplateMode", "CB_DateMode", "CB_TimeMode", "CB_RZ_DCC", "CB_WorkingMode",
                                  "Edit_RoomTableMode"})
            Child<QComboBox>(combo)->setCurrentIndex(1);
        // 15 is the top of the volume's range; the factory volume is 8.
        Child<QSpinBox>("Edit_ToneVolume")->setValue(15);
        // Unlock code and input mode are outside the factory values, so these texts must survive
        // the restore.
        Child<QLineEdit>("Edit_UnlockCode1")->setText("9999");
        Child<QLineEdit>("Edit_InputMode")->setText("11111111");

        Child<QPushButton>("Btn_ResetAdvParams")->click();
        for (const char *combo : {"CB_DoorplateMode", "CB_DateMode", "CB_TimeMode", "CB_RZ_DCC", "CB_WorkingMode"})
            QCOMPARE(Child<QComboBox>(combo)->currentIndex(), 0);
        // Index 3 with five tones; -1 with two, since a two-item list has no fourth entry.
        QCOMPARE(tone->currentIndex(), toneAfterRestore);
        QCOMPARE(Child<QSpinBox>("Edit_ToneVolume")->value(), 8);
        // What the factory values do not cover stays.
        QCOMPARE(language->currentIndex(), 2);
        QCOMPARE(Child<QComboBox>("Edit_RoomTableMode")->currentIndex(), 1);
        QCOMPARE(Child<QLineEdit>("Edit_UnlockCode1")->text(), "9999");
        QCOMPARE(Child<QLineEdit>("Edit_InputMode")->text(), "11111111");
        // Each value that changed, a tone without a list read among them.
        const QStringList lines = FPrompter->MessageTexts().constLast().split(u'\n');
        QCOMPARE(lines.first(), "Restore To Default changed these values:");
        QVERIFY(lines.contains(QStringLiteral("Tone Volume: 15 \u2192 8")));
        // Date Mode index 1 reads "M-D-Y" and the factory index 0 reads "D-M-Y".
        QVERIFY(lines.contains(QStringLiteral("Date Mode: M-D-Y \u2192 D-M-Y")));
        // A restored tone the list cannot show appears as an en dash in the message instead of an
        // item text.
        QVERIFY(lines.contains(toneAfterRestore == 3 ? QStringLiteral("Tone Select: Tone 1 \u2192 Tone 3")
                                                     : QStringLiteral("Tone Select: Tone 1 \u2192 \u2013")));
        // Doorplate, tone, volume, time, RZ-DCC, working and date mode under the heading.
        QCOMPARE(lines.size(), 8);
    }

    // A number typed outside a spin editor's range stays as typed and is flagged with the
    // range; the action that would send it refuses it by name, and the arrows bring it back.
    void aValueOutsideItsRangeIsFlaggedAndNotSent_data()
    {
        // The editor, the text typed into it, the button that would send it, the flag and tooltip
        // text, the expected message, and the value one arrow step brings back.
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("arrowed");
        // 700 is above the 600 s maximum, so one step down lands on the maximum, 600.
        QTest::newRow("monitor timing") << "Edit_MonTime" << "700" << "Btn_ParameterDownload" << "Allowed: 6 to 600 s"
                                        << "Monitor Timing: 700 s is outside the range (Allowed: 6 to 600 s). "
                                           "Nothing has been sent." << 600;
        // 0 is below the 1 s minimum, so one step up lands on 1.
        QTest::newRow("unlock timing") << "Edit_UnlockTime" << "0" << "Btn_ParameterDownload" << "Allowed: 1 to 99 s"
                                       << "Unlock Timing: 0 s is outside the range (Allowed: 1 to 99 s). "
                                          "Nothing has been sent." << 1;
        // The volume has no unit, so its message carries none after the number.
        QTest::newRow("tone volume") << "Edit_ToneVolume" << "16" << "Btn_AdvParameterDownload" << "Allowed: 1 to 15"
                                     << "Tone Volume: 16 is outside the range (Allowed: 1 to 15). "
                                        "Nothing has been sent." << 15;
        // The scan editor's caption reads "User Code", and its refusal comes from the online check
        // rather than a download.
        QTest::newRow("scan range") << "Edit_EndAddr" << "40" << "Btn_OnlineCheck" << "Allowed: 1 to 32"
                                    << "User Code: 40 is outside the range (Allowed: 1 to 32). "
                                       "Nothing has been sent." << 32;
    }
    // An out-of-range number stays in the editor, shows the range beside it and in the tooltip,
    // blocks the sending button with a message naming it, and one arrow step returns it to the
    // nearest bound.
    void aValueOutsideItsRangeIsFlaggedAndNotSent()
    {
        QFETCH(QString, editor);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, range);
        QFETCH(QString, message);
        QFETCH(int, arrowed);
        // The station is plugged in, so the refusal must come from the range check, not from the
        // missing-station message that deviceButtonsWithoutAStationSaySo expects.
        FHost->SimLink.SetPlugged(true);
        // Cleared first, so the empty ReceivedFrames check below covers only this button's click.
        FHost->Sim.ClearObservations();
        auto *spin = Child<TRangeSpinBox>(editor);
        // Each range editor has a sibling label named after it with the "_RangeFlag" suffix.
        auto *flag = Child<QLabel>(editor + "_RangeFlag");
        QVERIFY(flag->isHidden());
        // Selecting all first makes the typed keys replace the shown number instead of adding to
        // it.
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        // Commits the typed text as the value, as leaving the editor would.
        spin->interpretText();
        // Only the first word is compared, because a unit such as " s" follows the number in the
        // text.
        QCOMPARE(spin->text().section(u' ', 0, 0), typed);
        // The value holds the typed number even outside the range, which is what the sending
        // button must refuse.
        QCOMPARE(spin->value(), typed.toInt());
        QVERIFY(!flag->isHidden());
        QCOMPARE(flag->text(), range);
        QCOMPARE(spin->toolTip(), range);

        // The message names the caption, the number with its unit and the range, and says nothing
        // was sent.
        Child<QPushButton>(button)->click();
        QCOMPARE(FPrompter->MessageTexts(), QStringList{message});
        QVERIFY(FHost->Sim.ReceivedFrames().isEmpty());

        // Steps toward the range: 700 is above 600, so -1; 0 is below 1, so +1. Either way one
        // step reaches the bound exactly.
        spin->stepBy(typed.toInt() > arrowed ? -1 : 1);
        QCOMPARE(spin->value(), arrowed);
        // Back inside the range, the flag hides and the tooltip empties.
        QVERIFY(flag->isHidden());
        QVERIFY(spin->toolTip().isEmpty());
    }

    // The Debug page's low-voltage threshold typed outside its range is flagged the same way;
    // the map and the settings keep the last threshold inside the range.
    void aThresholdOutsideItsRangeIsFlaggedAndNotKept()
    {
        // The double-valued counterpart of the range spin box, with the same flag convention.
        auto *spin = Child<TRangeDoubleSpinBox>("Edit_LowVoltage");
        auto *flag = Child<QLabel>("Edit_LowVoltage_RangeFlag");
        // The bus map keeps its own copy of the threshold, checked below alongside the stored
        // setting.
        const TBusMapModel &map = Child<TDebugPage>("Page_Debug")->BusMap();
        QVERIFY(flag->isHidden());
        spin->selectAll();
        // 120 V is far above the 30 V maximum.
        QTest::keyClicks(spin, "120");
        QCOMPARE(spin->value(), 120.0);
        QVERIFY(!flag->isHidden());
        QCOMPARE(flag->text(), "Allowed: 0.0 to 30.0 V");
        QCOMPARE(spin->toolTip(), flag->text());
        // Neither the map nor the setting takes the out-of-range value: both stay at 12.0, the
        // last threshold inside the range.
        QCOMPARE(map.Threshold(), 12.0);
        QCOMPARE(LowVoltageThreshold(), 12.0);

        // From 120 one step down gives 30, the top of the range, not 119; both copies then take
        // 30.
        spin->stepBy(-1);
        QCOMPARE(spin->value(), 30.0);
        QVERIFY(flag->isHidden());
        QCOMPARE(map.Threshold(), 30.0);
        QCOMPARE(LowVoltageThreshold(), 30.0);

        // The range is written as the editor writes its number.
        spin->setLocale(QLocale(QLocale::German, QLocale::Germany));
        // With a German locale the bounds are written with a decimal comma, as the editor itself
        // would write them.
        QCOMPARE(spin->RangeText(), "Allowed: 0,0 to 30,0 V");
        // Restores the editor's locale so later checks see the default formatting again.
        spin->unsetLocale();
    }

    // The tag editors show how much of the 20 bytes the station keeps they take.
    void theTagEditorsShowTheirLimit()
    {
        // "Tower A" is 7 characters, so the counter reads "7 of 20"; the empty device name reads
        // "0 of 20".
        Child<QLineEdit>("Edit_ProjectName")->setText("Tower A");
        QCOMPARE(Child<QLabel>("Label_ProjectNameLength")->text(), "7 of 20 characters");
        QCOMPARE(Child<QLabel>("Label_DeviceNameLength")->text(), "0 of 20 characters");
        // The 20-character limit is enforced by the editor itself, not only shown.
        QCOMPARE(Child<QLineEdit>("Edit_DeviceName")->maxLength(), 20);
    }

    // ShowComboIndex and ComboItemIndex on a bare two-item combo: a valid index comes back as
    // itself, an index outside the list as -1, and on an editable combo typed text is matched to
    // an item's text regardless of letter case.
    void comboIndexIsTheValue_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("taken");
        QTest::newRow("item") << false << 1 << QString() << 1;
        QTest::newRow("no such item") << false << 2 << QString() << -1;
        QTest::newRow("negative") << false << -1 << QString() << -1;
        QTest::newRow("typed item text") << true << 0 << "SECOND" << 1;
        QTest::newRow("typed other text") << true << 0 << "third" << -1;
        QTest::newRow("editable, no such item") << true << 5 << QString() << -1;
    }
    void comboIndexIsTheValue()
    {
        QFETCH(bool, editable);
        QFETCH(int, shown);
        QFETCH(QString, typed);
        QFETCH(int, taken);
        // A standalone combo, so the frame and its change flag play no part.
        QComboBox combo;
        combo.setEditable(editable);
        // NoInsert keeps the list at exactly two items whatever is typed.
        combo.setInsertPolicy(QComboBox::NoInsert);
        combo.addItems({"first", "second"});
        // Index 2 or 5 lies outside the two items, so those rows expect -1 back.
        ShowComboIndex(&combo, shown);
        if (!typed.isEmpty())
            combo.setEditText(typed);
        // "SECOND" finds item 1, "second", although the letter case differs; "third" names no item
        // and gives -1.
        QCOMPARE(ComboItemIndex(&combo), taken);
    }

    // Readings of -1 and 0 both show "Unknown"; others are rounded to two decimals and
    // right-aligned in five characters, so 5.0 becomes " 5.00 V".
    void workVoltageText_data()
    {
        QTest::addColumn<double>("volts");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no reading") << -1.0 << "Unknown";
        QTest::newRow("zero") << 0.0 << "Unknown";
        QTest::newRow("rounded to two decimals") << 12.3456 << "12.35 V";
        QTest::newRow("five wide") << 5.0 << " 5.00 V";
    }
    void workVoltageText()
    {
        QFETCH(double, volts);
        QFETCH(QString, shown);
        QCOMPARE(WorkVoltageText(volts), shown);
    }

    // A custom label file replaces the reported model text when it lists the model, matching in
    // any letter case; an unlisted model shows as reported.
    void customLabelFileReplacesReportedTexts_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("shown");
        QTest::newRow("listed model") << "VQL27X" << "Door Station Pro";
        QTest::newRow("name in other letter case") << "vql27x" << "Door Station Pro";
        QTest::newRow("other model") << "VQL27A" << "VQL27A";
    }
    void customLabelFileReplacesReportedTexts()
    {
        QFETCH(QString, model);
        QFETCH(QString, shown);
        // The file has CRLF line ends, a version key and VQL27X listed twice; the model shows
        // "Door Station Pro", so the first entry for a key is the one used.
        WriteTestFile(Path("CusLabel.ini"), "\xEF\xBB\xBFV3.05=Release 3\r\nVQL27X=Door Station Pro\r\nVQL27X=second\r\n");
        FPrompter->FileNames.enqueue(WriteProject("p.ddx", model));
        QVERIFY(Run([&] { Frame().LoadFromFile(); }));
        QCOMPARE(Child<QLabel>("Label_Model")->text(), shown);
        // The project holds no hardware version, so the label is empty.
        QCOMPARE(Child<QLabel>("Label_HDVer")->text(), QString());
        // The loaded record reports no access control, shown as "Not Support", and zero cards.
        QCOMPARE(Child<QLabel>("Label_AccessControl")->text(), "Not Support");
        QCOMPARE(Child<QLabel>("Label_AccessCardNumber")->text(), "0");
    }

    // A folder named CusLabel.ini cannot be read as a file: the frame reports it once, then shows
    // model names as reported.
    void anUnreadableCustomLabelFileIsReportedAtCreation()
    {
        QVERIFY(QDir(FFolder.Path()).mkdir("CusLabel.ini"));
        // Called only for its side effect of making the frame, so the single message below is the
        // one its construction raised.
        Frame();
        QCOMPARE(FPrompter->MessageTexts().size(), 1);
        FPrompter->FileNames.enqueue(WriteProject("p.ddx", "VQL27X"));
        QVERIFY(Run([&] { Frame().LoadFromFile(); }));
        QCOMPARE(Child<QLabel>("Label_Model")->text(), "VQL27X");
    }

    // Save on a record without a file asks for a name; an empty answer cancels, so the action
    // fails silently, the flag stays, the title is untouched and no file is written.
    void saveOfANewDeviceAsksAndACancelEndsTheAction()
    {
        Child<QSpinBox>("Edit_MonTime")->setValue(45);
        // An empty file name is the prompter's way of cancelling the Save dialog.
        FPrompter->FileNames.enqueue(QString());
        QVERIFY(!Run([&] { Frame().Save(); }));
        QCOMPARE(FPrompter->Asked.size(), 1);
        const TPromptRecord asked = FPrompter->Asked.constFirst();
        QCOMPARE(asked.Kind, "Save");
        QCOMPARE(asked.Caption, "Save Project File");
        QCOMPARE(asked.Text, "Device File(*.ddx)");
        QCOMPARE(asked.DefaultSuffix, "ddx");
        QVERIFY(FPrompter->MessageTexts().isEmpty());
        QVERIFY(Frame().DataChanged());
        QVERIFY(FHost->Titles.isEmpty());
        QVERIFY(QDir(FFolder.Path()).entryList(QDir::Files).isEmpty());
    }

    // Save As writes the file and titles the window with its native path; Save rewrites it without
    // asking; Open after NewDevice restores every edited value and clears the flag.
    void projectRoundTripThroughTheDialogs()
    {
        Child<QSpinBox>("Edit_MonTime")->setValue(45);
        Child<QComboBox>("CB_MonUnlock")->setCurrentIndex(3);
        Child<QLineEdit>("Edit_ProjectName")->setText("Lobby");
        Child<QComboBox>("CB_DoorplateMode")->setCurrentIndex(1);
        Child<QSpinBox>("Edit_ToneVolume")->setValue(12);
        const QString file = Path("lobby.ddx");

        FPrompter->FileNames.enqueue(file);
        // The title uses native separators, so on Windows the path shows with backslashes.
        QVERIFY(Run([&] { Frame().SaveAs(); }));
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(FHost->Titles.constLast(), QDir::toNativeSeparators(file));
        QVERIFY(!Frame().DataChanged());

        // Save goes to the same file without asking.
        Child<QSpinBox>("Edit_MonTime")->setValue(50);
        // Asked stays at one, so Save reused the file chosen by Save As without a dialog.
        QVERIFY(Run([&] { Frame().Save(); }));
        QCOMPARE(FPrompter->Asked.size(), 1);
        QVERIFY(!Frame().DataChanged());

        Frame().NewDevice();
        QCOMPARE(Child<QSpinBox>("Edit_MonTime")->value(), 30);
        FPrompter->FileNames.enqueue(file);
        QVERIFY(Run([&] { Frame().LoadFromFile(); }));
        // The Open dialog offers an all-files filter besides the project filter, unlike Save.
        const TPromptRecord asked = FPrompter->Asked.constLast();
        QCOMPARE(asked.Kind, "Open");
        QCOMPARE(asked.Caption, "Open Project File");
        QCOMPARE(asked.Text, "Device File(*.ddx);;All File(*.*)");
        // 50, from the second Save, proves the Save actually wrote over the file written with 45.
        QCOMPARE(Child<QSpinBox>("Edit_MonTime")->value(), 50);
        QCOMPARE(Child<QComboBox>("CB_MonUnlock")->currentIndex(), 3);
        QCOMPARE(Child<QLineEdit>("Edit_ProjectName")->text(), "Lobby");
        QCOMPARE(Child<QComboBox>("CB_DoorplateMode")->currentIndex(), 1);
        QCOMPARE(Child<QSpinBox>("Edit_ToneVolume")->value(), 12);
        QCOMPARE(FHost->Titles.constLast(), QDir::toNativeSeparators(file));
        QVERIFY(!Frame().DataChanged());
    }

    // The room table keeps what a project file holds through Open and Save: each entry's
    // room number, and a name longer than the column, which is never cut to fit.
    void theRoomTableKeepsTheProjectsEntriesWhole()
    {
        // Writes the room table straight into a record, so Open is the first thing that sees it.
        TDevice_VQL27X project;
        TNameListItem first{QStringLiteral("Ann"), 5, QStringLiteral("A-101"), 2, 1, QStringLiteral("0101")};
        // A name longer than the room table's column, which must come back uncut.
        TNameListItem second{QStringLiteral("A name thirty characters long."), 6, QStringLiteral("B-7"), 0, 0,
                             QStringLiteral("0102")};
        project.NameList = {first, second};
        const QString opened = Path("rooms.ddx");
        project.SaveToFile(opened);

        FPrompter->FileNames.enqueue(opened);
        QVERIFY(Run([&] { Frame().LoadFromFile(); }));
        const QString saved = Path("saved.ddx");
        FPrompter->FileNames.enqueue(saved);
        QVERIFY(Run([&] { Frame().SaveAs(); }));
        TDevice_VQL27X reopened;
        // A fresh record reads the frame's save, so only what reached the file is compared.
        reopened.LoadFromFile(saved);
        // NameList's size is size_t, hence the cast on the expected count.
        QCOMPARE(reopened.NameList.size(), size_t(2));
        // Each entry must equal the original field by field, not just by name.
        QVERIFY(reopened.NameList[0] == first);
        QVERIFY(reopened.NameList[1] == second);
    }

    // A cancelled Open counts as a successful action yet changes nothing: the hand-set 45, the
    // flag and the title all stay.
    void aCancelledOpenChangesNothing()
    {
        Child<QSpinBox>("Edit_MonTime")->setValue(45);
        FPrompter->FileNames.enqueue(QString());
        QVERIFY(Run([&] { Frame().LoadFromFile(); }));
        QCOMPARE(Child<QSpinBox>("Edit_MonTime")->value(), 45);
        QVERIFY(Frame().DataChanged());
        QVERIFY(FHost->Titles.isEmpty());
    }

    // A well-formed XML file with the wrong content is refused with "Invalid file", the action
    // fails, and the pages, flag and title are left as they were.
    void aForeignFileIsRefusedAndThePagesStay()
    {
        WriteTestFile(Path("other.ddx"), "<?xml version=\"1.0\"?><Root><Other/></Root>");
        Child<QSpinBox>("Edit_MonTime")->setValue(45);
        FPrompter->FileNames.enqueue(Path("other.ddx"));
        QVERIFY(!Run([&] { Frame().LoadFromFile(); }));
        QCOMPARE(FPrompter->MessageTexts(), QStringList{"Invalid file"});
        QCOMPARE(Child<QSpinBox>("Edit_MonTime")->value(), 45);
        QVERIFY(Frame().DataChanged());
        QVERIFY(FHost->Titles.isEmpty());
    }

    // Saving into a folder that does not exist fails with one message and leaves the record marked
    // as changed and the title untouched.
    void aFailedSaveKeepsTheChangeFlag()
    {
        Child<QSpinBox>("Edit_MonTime")->setValue(45);
        FPrompter->FileNames.enqueue(Path("missing/folder/p.ddx"));
        QVERIFY(!Run([&] { Frame().SaveAs(); }));
        QCOMPARE(FPrompter->MessageTexts().size(), 1);
        QVERIFY(Frame().DataChanged());
        QVERIFY(FHost->Titles.isEmpty());
    }

    // The project's tone is 2. An empty list keeps the record's 2, a four-item list shows and
    // keeps 2, and a two-item list has no item 2, so the saved tone becomes -1.
    void deviceListsNotYetReadKeepTheRecordsValues_data()
    {
        QTest::addColumn<int>("tones");
        QTest::addColumn<int>("saved");
        QTest::newRow("list not read") << 0 << 2;
        QTest::newRow("list read") << 4 << 2;
        QTest::newRow("list too short") << 2 << -1;
    }
    // Open puts the record on the pages and Save As takes it back, so the saved tone shows what
    // the tone combo did with the value.
    void deviceListsNotYetReadKeepTheRecordsValues()
    {
        QFETCH(int, tones);
        QFETCH(int, saved);
        for (int i = 0; i < tones; ++i)
            Child<QComboBox>("CB_ToneSelect")->addItem(QStringLiteral("Tone %1").arg(i));
        FPrompter->FileNames.enqueue(WriteProject("in.ddx", "VQL27X", 2));
        QVERIFY(Run([&] { Frame().LoadFromFile(); }));
        FPrompter->FileNames.enqueue(Path("out.ddx"));
        QVERIFY(Run([&] { Frame().SaveAs(); }));
        TDevice_VQL27X reread;
        reread.LoadFromFile(Path("out.ddx"));
        QCOMPARE(reread.ToneSelect, saved);
    }

    // Upload shows on Information, Parameter, Advance and Room Table, and hides on Access Control,
    // Debug and Trace.
    void uploadButtonIsHiddenOnDebugTraceAndAccess_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("shown");
        const char *names[] = {"Info", "Param", "AdvParam", "Access", "RoomTable", "Debug", "Trace"};
        const bool shown[] = {true, true, true, false, true, false, false};
        // Seven pages, matching the seven entries of both arrays and the tab order checked in
        // startsOnTheInformationPageWithFactoryParameters.
        for (int page = 0; page < 7; ++page)
            QTest::newRow(names[page]) << page << shown[page];
    }
    void uploadButtonIsHiddenOnDebugTraceAndAccess()
    {
        QFETCH(int, page);
        QFETCH(bool, shown);
        auto *pages = Child<QTabWidget>("WorkPage");
        auto *upload = Child<QPushButton>("Btn_Upload");
        // Arrive from a page with the opposite visibility.
        pages->setCurrentIndex(shown ? 5 : 0);
        QCOMPARE(upload->isHidden(), shown);
        pages->setCurrentIndex(page);
        QCOMPARE(!upload->isHidden(), shown);
    }

    // Without a linked station a device button sends nothing and says why.
    void deviceButtonsWithoutAStationSaySo_data()
    {
        // Every button that would talk to the station, from uploads and downloads to checks and
        // tracing.
        QTest::addColumn<QString>("button");
        for (const char *name : {"Btn_Upload", "Btn_ParameterDownload", "Btn_AdvParameterDownload", "Btn_DownloadTags",
                                 "Btn_DownloadFile", "Btn_OnlineCheck", "Btn_Diagnose",
                                 "Btn_StartTrace"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // init leaves the station unplugged, so each click must explain how to link one and run no
    // command on the link.
    void deviceButtonsWithoutAStationSaySo()
    {
        QFETCH(QString, button);
        Child<QPushButton>(button)->click();
        QCOMPARE(FPrompter->MessageTexts(),
                 QStringList{"No door station is linked. Connect the adapter to the bus and wait until the status bar "
                             "shows the door station."});
        // Executed counts commands the link carried out; zero means the refusal came before any.
        QCOMPARE(FHost->SimLink.Executed(), 0);
    }

    // Ctrl+U uploads wherever the Upload button shows.
    void theUploadKeyWorksWhereTheButtonShows()
    {
        // The window must be shown and active, or the key presses would not reach its shortcut.
        Frame().show();
        QVERIFY(QTest::qWaitForWindowActive(&Frame()));
        // On the Information page Ctrl+U tries an Upload, which here yields the one no-station
        // message.
        QTest::keyClick(&Frame(), Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(FPrompter->MessageTexts().size(), 1);
        Child<QTabWidget>("WorkPage")->setCurrentWidget(Child<QWidget>("Page_Debug"));
        // On Debug, where Upload is hidden, Ctrl+U adds no message, so the count stays at one.
        QTest::keyClick(&Frame(), Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(FPrompter->MessageTexts().size(), 1);
    }

    // Every button of a page answers to Alt and a letter of its own, Upload's included,
    // in every shipped language; the caption is the language's, but for the marker.
    void buttonsHaveMnemonicsInEveryLanguage_data()
    {
        // One row per language file under the source tree's lang folder.
        QTest::addColumn<QString>("code");
        for (const char *code : {"ENU", "DEU", "FRA", "RUS"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void buttonsHaveMnemonicsInEveryLanguage()
    {
        QFETCH(QString, code);
        // The file must load before its texts are applied; LoadLanguageTexts then ApplyLanguage,
        // in that order, puts them on the frame.
        QVERIFY(LoadLanguageFile(QStringLiteral(VQL_SOURCE_DIR "/lang/Language.") + code));
        LoadLanguageTexts();
        Frame().ApplyLanguage();
        const QChar upload = MnemonicLetter(Child<QPushButton>("Btn_Upload")->text());
        QVERIFY(!upload.isNull());
        // The caption minus the ampersand marker equals the catalogue text.
        QCOMPARE(Child<QPushButton>("Btn_Upload")->text().remove(u'&'), Text(u"Btn_Upload"));
        for (QWidget *page : Frame().ButtonScopes()) {
            // Each scope starts with Upload's letter taken, since Upload's mnemonic would clash
            // with any page button using the same letter.
            QSet<QChar> letters{upload};
            int marked = 0;
            const QList<QPushButton *> buttons = page->findChildren<QPushButton *>();
            for (const QPushButton *button : buttons) {
                const QChar letter = MnemonicLetter(button->text());
                if (letter.isNull())
                    continue;
                ++marked;
                // A repeated letter within one scope fails, naming the scope and the button.
                QVERIFY2(!letters.contains(letter), qPrintable(page->objectName() + u' ' + button->text()));
                letters.insert(letter);
            }
            // A page (or access sub-page) is small enough for a letter per button.
            QCOMPARE(marked, buttons.size());
        }
        QCOMPARE(Child<QPushButton>("Btn_ParameterDownload")->text().remove(u'&'), Text(u"Btn_ParameterDownload"));
    }

    // Switching language relabels the combos but keeps their indexes, including no selection, and
    // sets no change flag; pages, labels and buttons take the new texts.
    void aLanguageChangeKeepsTheChosenValues()
    {
        // An empty model, so the information page has nothing but "Unknown" to show after the
        // switch.
        FPrompter->FileNames.enqueue(WriteProject("p.ddx", QString()));
        QVERIFY(Run([&] { Frame().LoadFromFile(); }));
        Child<QComboBox>("CB_MonUnlock")->setCurrentIndex(3);
        Child<QComboBox>("CB_WorkingMode")->setCurrentIndex(4);
        Child<QComboBox>("Edit_RoomTableMode")->setCurrentIndex(1);
        // -1 checks that no selection stays no selection through the relabelling.
        Child<QComboBox>("CB_TimeMode")->setCurrentIndex(-1);
        // The loaded file gives Save a target without a dialog, and clears the flag before the
        // switch.
        QVERIFY(Run([&] { Frame().Save(); }));
        QVERIFY(!Frame().DataChanged());

        // Replaces the language lines with a small German set; keys left out come back as empty
        // texts.
        LanguageStrings.SetLines({
            "Label_Enabled=Ein", "Label_EnableAndCloseIn5s=Freigabe, nach 5 s schliessen",
            "Label_WorkingMode_4=KSN-NPT", "Label_RoomTableMode2=nur Raumtabelle", "Label_PageParam=Parameter (DE)",
            "Label_PMonitorTiming=Beobachtungszeit", "Btn_ResetParams=Werkseinstellung", "APP_Unknown=Unbekannt",
            "APP_NotSupport=Nicht unterstuetzt", "Label_GBDevParam=Geraeteparameter", "Btn_UploadHint=Alles lesen",
            "Label_PageRoomTable=Raumtabelle",
        });
        LoadLanguageTexts();
        Frame().ApplyLanguage();

        QCOMPARE(Child<QComboBox>("CB_MonSpeak")->currentText(), "Ein");
        QCOMPARE(Child<QComboBox>("CB_MonUnlock")->currentIndex(), 3);
        QCOMPARE(Child<QComboBox>("CB_MonUnlock")->currentText(), "Freigabe, nach 5 s schliessen");
        QCOMPARE(Child<QComboBox>("CB_WorkingMode")->currentText(), "KSN-NPT");
        QCOMPARE(Child<QComboBox>("Edit_RoomTableMode")->currentIndex(), 1);
        QCOMPARE(Child<QComboBox>("Edit_RoomTableMode")->currentText(), "nur Raumtabelle");
        QCOMPARE(Child<QComboBox>("CB_TimeMode")->currentIndex(), -1);
        // Relabelling items is no edit: the flag set false by the Save stays false.
        QVERIFY(!Frame().DataChanged());

        QCOMPARE(Child<QTabWidget>("WorkPage")->tabText(1), "Parameter (DE)");
        QCOMPARE(Child<QTabWidget>("WorkPage")->tabText(4), "Raumtabelle");
        QCOMPARE(Child<QLabel>("Label_PMonitorTiming")->text(), "Beobachtungszeit");
        QCOMPARE(Child<QPushButton>("Btn_ResetParams")->text().remove(u'&'), "Werkseinstellung");
        // Only the key for the parameter page's reset is given, yet the advanced page's reset
        // shows the same text.
        QCOMPARE(Child<QPushButton>("Btn_ResetAdvParams")->text().remove(u'&'), "Werkseinstellung");
        QCOMPARE(Child<QPushButton>("Btn_Upload")->toolTip(), "Alles lesen (Ctrl+U)");
        // A key the language lacks gives an empty text.
        QCOMPARE(Child<QLabel>("Label_PWaitTiming")->text(), QString());
        // No model in the record: the information shows the new word for "Unknown".
        QCOMPARE(Child<QLabel>("Label_Model")->text(), "Unbekannt");
    }

    // After ClearDevInfo the labels read "Unknown", but a language switch shows the record's
    // information again, in the new language where it is unknown or unsupported.
    void aLanguageChangeShowsTheRecordsDeviceInformationAgain()
    {
        FPrompter->FileNames.enqueue(WriteProject("p.ddx", "VQL27X"));
        QVERIFY(Run([&] { Frame().LoadFromFile(); }));
        Frame().ClearDevInfo();
        QCOMPARE(Child<QLabel>("Label_Model")->text(), "Unknown");
        LanguageStrings.SetLines({"APP_Unknown=Unbekannt", "APP_NotSupport=Nicht unterstuetzt"});
        LoadLanguageTexts();
        Frame().ApplyLanguage();
        QCOMPARE(Child<QLabel>("Label_Model")->text(), "VQL27X");
        QCOMPARE(Child<QLabel>("Label_WorkVoltage")->text(), "Unbekannt");
        QCOMPARE(Child<QLabel>("Label_AccessControl")->text(), "Nicht unterstuetzt");
    }

    // At the main window's client size every caption of the built pages has its room.
    void nothingIsCutOffOnTheBuiltPages_data()
    {
        // The work page tab, the tab widget holding its sub-pages, and which sub-page to show; -1
        // means the page has none.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("pager");
        QTest::addColumn<int>("subPage");
        QTest::newRow("information") << "Page_Info" << QString() << -1;
        QTest::newRow("parameter") << "Page_Param" << QString() << -1;
        QTest::newRow("advanced, part 1") << "Page_AdvParam" << "AdvParamPager" << 0;
        QTest::newRow("advanced, part 2") << "Page_AdvParam" << "AdvParamPager" << 1;
        QTest::newRow("access, device") << "Page_Access" << "AccessPager" << 0;
        QTest::newRow("room table") << "Page_RoomTable" << QString() << -1;
        QTest::newRow("debug") << "Page_Debug" << QString() << -1;
        QTest::newRow("trace") << "Page_Trace" << QString() << -1;
    }
    void nothingIsCutOffOnTheBuiltPages()
    {
        QFETCH(QString, page);
        QFETCH(QString, pager);
        QFETCH(int, subPage);
        // 926 by 608 is the frame's size at the main window's client area; the size check below
        // fails if the layout asked to grow.
        Frame().resize(926, 608);
        Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
        Child<QTabWidget>("WorkPage")->setCurrentWidget(Child<QWidget>(page));
        if (subPage >= 0)
            Child<QTabWidget>(qPrintable(pager))->setCurrentIndex(subPage);
        // Lets the tab switch and layout finish before widgets are measured.
        QCoreApplication::processEvents();
        // The layout needs no more than the client area.
        QCOMPARE(Frame().size(), QSize(926, 608));
        // Only visible widgets are checked, so the other pages' and sub-pages' children are
        // skipped.
        for (QWidget *widget : Child<QWidget>(page)->findChildren<QWidget *>()) {
            if (!widget->isVisible())
                continue;
            const QLabel *label = qobject_cast<QLabel *>(widget);
            const QSize hint = widget->sizeHint();
            // A wrapped label needs the height its text takes at its width, not its one-line size
            // hint.
            if (label && label->wordWrap()) {
                QVERIFY2(widget->height() >= label->heightForWidth(widget->width()), qPrintable(widget->objectName()));
            } else if (label || qobject_cast<QPushButton *>(widget)) {
                QVERIFY2(widget->width() >= hint.width() && widget->height() >= hint.height(),
                         qPrintable(widget->objectName()));
            }
            // Every visible widget's rectangle, mapped to frame coordinates, must lie inside the
            // frame.
            QVERIFY2(Frame().rect().contains(QRect(widget->mapTo(&Frame(), QPoint(0, 0)), widget->size())),
                     qPrintable(widget->objectName()));
        }
    }

    // While an operation runs, the pages, page switches and Upload are disabled (a click
    // does nothing, nothing waits to run later), the bar shows with its Cancel button, and
    // Escape presses it; the operation stops at its next look, and afterwards everything
    // comes back as it was, the focus included.
    void duringAnOperationTheWorkbenchIsDisabledAndEscapeCancelsIt()
    {
        Frame().resize(926, 608);
        Frame().show();
        QVERIFY(QTest::qWaitForWindowActive(&Frame()));
        // Upload must ignore clicks and its shortcut while the operation runs; the spy below
        // counts any that get through.
        auto *upload = Child<QPushButton>("Btn_Upload");
        auto *cancel = Child<QPushButton>("Btn_CancelOperation");
        auto *pages = Child<QTabWidget>("WorkPage");
        auto *bar = Child<QProgressBar>("ProgressBar");
        auto *projectName = Child<QLineEdit>("Edit_ProjectName");
        // The focus set here must return to the same editor after the operation.
        projectName->setFocus();
        QSignalSpy uploads(upload, &QPushButton::clicked);
        QSignalSpy cancels(cancel, &QPushButton::clicked);
        // The operation body increments it while the watcher reads it, hence atomic.
        std::atomic<int> steps{0};
        bool disabledMeanwhile = false;
        QTimer watcher;
        // Waits until at least two steps have run and Cancel shows, then acts once: it records the
        // disabled state, tries a click and Ctrl+U on Upload, and presses Escape.
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (steps.load() < 2 || !cancel->isVisible())
                return;
            watcher.stop();
            // Snapshot taken mid-operation: pages and Upload disabled, bar shown, Cancel enabled.
            disabledMeanwhile = !pages->isEnabled() && !upload->isEnabled() && bar->isVisible() && cancel->isEnabled();
            QTest::mouseClick(upload, Qt::LeftButton);
            QTest::keyClick(&Frame(), Qt::Key_U, Qt::ControlModifier);
            // Escape must press Cancel, which the cancels spy counts once.
            QTest::keyClick(&Frame(), Qt::Key_Escape);
        });
        // A 1 ms interval lets the watcher act within a few of the body's 1 ms steps.
        watcher.start(1);
        auto result = AwaitDeviceOperation(Frame(), [&] {
            TOperationProgress &progress = Frame().Progress();
            // A thousand steps of 1 ms each, so an uncancelled run would take about a second and
            // finish all steps.
            progress.SetRange(0, 1000);
            for (int step = 1; step <= 1000; ++step) {
                progress.Step();
                ++steps;
                QThread::msleep(1);
                // The cancel check after each step is the operation's next look; it stops there
                // with the cancelled key and the step number.
                StopWhenCancelled(progress, QStringLiteral("APP_OnlineCheckCancelled"), {QString::number(step)});
            }
        });
        QVERIFY(disabledMeanwhile);
        QVERIFY(result.Cancelled());
        // Fewer than 1000 steps proves the body stopped early rather than finishing.
        QVERIFY(steps.load() < 1000);
        QCOMPARE(cancels.count(), 1);
        // Neither the click nor Ctrl+U reached Upload while it was disabled.
        QCOMPARE(uploads.count(), 0);
        QVERIFY(pages->isEnabled() && upload->isEnabled());
        QVERIFY(bar->isHidden() && cancel->isHidden());
        // Focus returns to the project name editor that held it before the operation.
        QCOMPARE(QApplication::focusWidget(), projectName);
        // Nothing was kept for later either.
        QCoreApplication::processEvents();
        // Events processed after the operation still show no Upload click, so none was queued for
        // later.
        QCOMPARE(uploads.count(), 0);
        // No prompt was recorded, so neither the blocked Upload nor the cancel asked the user
        // anything.
        QVERIFY(FPrompter->Asked.isEmpty());
    }
};

// Creates the application and runs every row of the class.
QTEST_MAIN(TestDefDeviceWorkFrame)
#include "tst_workbenchframe.moc"
