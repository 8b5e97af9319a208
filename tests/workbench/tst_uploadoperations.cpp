// The widget-free operations behind Upload, the parameter downloads, the installer tags and
// the room-table download, against the simulated door station over the in-process link.

#include "support/workbenchfakes.h"

#include "core/ansicodepage.h"
#include "doorstationsim.h"
#include "i18n/textcatalogue.h"
#include "protocol/encodings.h"
#include "simnamerecord.h"
#include "support/inprocesslink.h"
#include "support/testfiles.h"
#include "workbench/operations/installertags.h"
#include "workbench/operations/namelistrecord.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/parameterdownload.h"
#include "workbench/operations/readall.h"
#include "workbench/operations/roomtabledownload.h"

#include <QTest>

#include <functional>
#include <memory>

using DoorSim::TDoorStationState;
using DoorSim::TSimNameEntry;

// Each test gets a fresh simulated station, an in-process link to it, an empty record and an empty
// progress recorder from init(), so frames and state never carry over between tests.
class TestUploadOperations : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TDoorStationSim> FSim;
    // Holds a reference to *FSim, so cleanup() must destroy it before the simulator.
    std::unique_ptr<TInProcessLink> FLink;
    TDevice_VQL27X FDevice;
    // Records the maximum, position and tip texts that the operations report, which the tests
    // compare against fixed step counts.
    TRecordingProgress FProgress;

    // A copy of every frame the simulator actually received; commands that failed before reaching
    // the station do not appear.
    QList<TSimReceivedFrame> Frames() const { return FSim->ReceivedFrames(); }

    // The command codes of the received frames, in order of arrival, so a test can check which
    // commands were sent and in what sequence.
    QList<quint8> Codes() const
    {
        QList<quint8> codes;
        for (const TSimReceivedFrame &frame : Frames())
            codes.append(frame.Code);
        return codes;
    }

    // device saved to a project file and opened again.
    static TDevice_VQL27X ThroughAProjectFile(TDevice_VQL27X device)
    {
        // Renew gives an empty folder; qFatal aborts the whole test run, not just this test, when
        // no folder can be made.
        TTestFolder folder;
        if (!folder.Renew())
            qFatal("no test folder");
        const QString fileName = folder.FilePath("station.ddx");
        // Saving and loading through a real file shows what the project file format keeps, such as
        // padding and stripped control characters.
        device.SaveToFile(fileName);
        TDevice_VQL27X loaded;
        loaded.LoadFromFile(fileName);
        return loaded;
    }

    // The key an operation fails with; empty when it did not fail.
    static QString FailureKey(const std::function<void()> &operation)
    {
        // Only EOperationFailure is caught. Any other exception propagates and fails the test, and
        // a normal return yields an empty key.
        try {
            operation();
        } catch (const EOperationFailure &failure) {
            return failure.Key();
        }
        return QString();
    }

    // The link goes dead just before the first command with this code.
    void FailAtCode(quint8 code)
    {
        // The hook runs before each command and replaces any earlier hook. Unplugging there makes
        // that command fail and leaves the link down for the rest of the test.
        FLink->BeforeExecute = [this, code](const TBaseDeviceCmd &cmd) {
            if (cmd.CmdCode == code)
                FLink->SetPlugged(false);
        };
    }

    // A station whose name list holds entries in the layout of its version.
    void SetNames(char paramVer, const QList<TSimNameEntry> &entries)
    {
        // The old list is cleared first, so entries are numbered 1, 2, … with no gaps. Each is
        // encoded in the byte layout of paramVer, so '0' and '1' store different records for the
        // same entry.
        FSim->EditState([&](TDoorStationState &state) {
            state.ParamVer = paramVer;
            state.Lists.NameList.clear();
            for (int i = 0; i < entries.size(); ++i)
                state.Lists.NameList[i + 1] = DoorSim::EncodeNameRecord(entries[i], paramVer);
        });
    }

    // ReadAll returns false only when no device is linked, and that is treated as a setup fault.
    // Read failures throw EOperationFailure, which this helper lets pass.
    TUploadResult ReadAllOrFail()
    {
        TUploadResult result;
        if (!ReadAll(*FLink, FDevice, FProgress, result))
            qFatal("no device linked");
        return result;
    }

private slots:
    void init()
    {
        // The code page makes é encode as the single byte 0xE9 in tagsAreWrittenInTheCodePage. The
        // English texts are needed because tips and messages are compared as English strings.
        SetAnsiCodePage("windows-1252");
        ResetTextsToEnglish();
        FSim = std::make_unique<TDoorStationSim>();
        FLink = std::make_unique<TInProcessLink>(*FSim);
        FDevice = TDevice_VQL27X();
        FProgress = TRecordingProgress();
    }

    void cleanup()
    {
        // The link goes first because it refers to the simulator.
        FLink.reset();
        FSim.reset();
    }

    // --- Upload ---

    void readAllFillsTheRecord()
    {
        // The asserts below show 45, 50, 100, 7 and 2 landing in MonTime, WaitTime, TalkTime,
        // UnLockTime and MonUnLock.
        FSim->EditState([](TDoorStationState &state) {
            state.Basic = {45, 50, 100, 7, 0, 2, 1};
            state.Adv.ToneSelect = 2;
            state.Adv.ToneVolume = 11;
            state.Adv.WorkingMode = 3;
            state.Adv.Language = 1;
            state.Adv.UnlockCode1 = "4321";
            state.Adv.UnlockCode2 = "8765";
            state.Adv.InputMode = "12345678";
            state.Adv.MrAddr = 3;
            state.Adv.TotalCallCount = 12;
            state.Lists.ProjectName = "Park Lane";
            state.Lists.DeviceName = "Block B";
            DoorSim::AddSampleCards(state, 2);
        });
        // Version '1' is the wide layout. The second entry's gateway of 20 must come back as
        // NameList[1].GatewayID.
        SetNames('1', {{1, "101", "Resident 1", 0, 0}, {2, "102", "Resident 2", 1, 20}});
        const TUploadResult result = ReadAllOrFail();

        QCOMPARE(FDevice.MonTime, 45);
        QCOMPARE(FDevice.WaitTime, 50);
        QCOMPARE(FDevice.TalkTime, 100);
        QCOMPARE(FDevice.UnLockTime, 7);
        QCOMPARE(FDevice.MonUnLock, 2);
        QCOMPARE(FDevice.Model, "VQL27X");
        QCOMPARE(FDevice.ToneSelect, 2);
        QCOMPARE(FDevice.ToneVolume, 11);
        QCOMPARE(FDevice.WorkingMode, 3);
        QCOMPARE(FDevice.Language, 1);
        QCOMPARE(FDevice.Unlockcode1, "4321");
        QCOMPARE(FDevice.Unlockcode2, "8765");
        QCOMPARE(FDevice.InputMode, "12345678");
        // The numeric address 3 from the station becomes the two-character text "03" in the
        // record.
        QCOMPARE(FDevice.MRAddr, "03");
        QCOMPARE(FDevice.TotalCallCount, 12);
        QCOMPARE(FDevice.ProjectName, "Park Lane");
        QCOMPARE(FDevice.DeviceName, "Block B");
        QVERIFY(FDevice.HaveAccess);
        QCOMPARE(FDevice.CardCount, 2);
        // Reading from the station marks the record as changed, so the caller treats it as
        // unsaved.
        QVERIFY(FDevice.DataChanged);
        QCOMPARE(FDevice.NameList.size(), size_t(2));
        QCOMPARE(FDevice.NameList[1].GatewayID, 20);
        QCOMPARE(*result.Tones, QStringList({"Ding Dong", "Westminster", "Bird", "Melody"}));
        QCOMPARE(*result.Languages, QStringList({"English", "Deutsch", "Francais"}));
        QVERIFY(result.ParamsRead && result.AdvParamsRead && result.AccessRead && result.ProjectNameRead
                && result.DeviceNameRead && result.NameListRead);
        // 7 steps, one per entry, two more.
        QCOMPARE(FProgress.Max, ReadAllProgressMax);
        // Worked count: 7 fixed steps, plus 2 entries, plus 2 more, gives 11. The maximum is fixed
        // at ReadAllProgressMax, so the bar need not reach its end.
        QCOMPARE(FProgress.Position, 11);
        // The tip names the entry being read, never the bare placeholder.
        QVERIFY(FProgress.Tips.contains("Uploading name list 2"));
        QVERIFY(FProgress.Tips.contains("Uploading device property...."));
        for (const QString &tip : FProgress.Tips)
            QVERIFY2(!tip.contains("%d"), qPrintable(tip));
        // 8 exchanges, one per tone, per language and per entry.
        QCOMPARE(Frames().size(), 8 + 4 + 3 + 2);
    }

    void aStationWithoutNamesEmptiesTheList()
    {
        // The record's old entry must be replaced by the station's empty list, not kept alongside
        // it.
        FDevice.NameList = {NameEntry("Old", 1, "1")};
        SetNames('1', {});
        const TUploadResult result = ReadAllOrFail();
        QVERIFY(result.NameListRead);
        QVERIFY(FDevice.NameList.empty());
        // With no entries the count is 7 + 0 + 2 = 9 out of the same maximum of 42.
        QCOMPARE(FProgress.Position, 9);
        QCOMPARE(FProgress.Max, 42);
    }

    void fewerTonesThanTheOldSelection()
    {
        FSim->EditState([](TDoorStationState &state) {
            state.Lists.Tones = {"One", "Two", "Three"};
            state.Adv.ToneSelect = 1;
        });
        const TUploadResult result = ReadAllOrFail();
        QCOMPARE(result.Tones->size(), 3);
        // Item 5 of before has no place in the new list: no selection until the advanced
        // parameters select the reported tone.
        QCOMPARE(KeptListIndex(5, int(result.Tones->size())), -1);
        QCOMPARE(KeptListIndex(2, int(result.Tones->size())), 2);
        QCOMPARE(KeptListIndex(-1, 3), -1);
        // The advanced parameters are read after the tone list, so the station's own selection of
        // 1 ends up in the record.
        QCOMPARE(FDevice.ToneSelect, 1);
    }

    void bothNameListLayoutsRoundTripByteForByte_data()
    {
        QTest::addColumn<char>("paramVer");
        QTest::addColumn<QList<TSimNameEntry>>("entries");
        // Version 0 uses 32-byte records. ü exists in windows-1252, so the narrow layout can hold
        // it.
        QTest::newRow("version 0, 32 bytes")
            << '0'
            << QList<TSimNameEntry>{{1, "101", QStringLiteral("M\u00fcller"), 0, 0},
                                    {80, "5", "Smith", 8, 255},
                                    {128, "12345678", "Twenty characters!!", 3, 17}};
        // The wide layout stores 16-bit characters, so Chinese and Greek names fit, and padded
        // user codes are stored as given.
        QTest::newRow("version 1, 74 bytes")
            << '1'
            << QList<TSimNameEntry>{{1, "01      ", QStringLiteral("\u674e\u96f7"), 0, 0},
                                    {80, "  5", QStringLiteral("\u03a9mega  "), 8, 255},
                                    {128, "12345678", "Twenty characters!!!", 3, 17}};
    }
    void bothNameListLayoutsRoundTripByteForByte()
    {
        QFETCH(char, paramVer);
        QFETCH(QList<TSimNameEntry>, entries);
        SetNames(paramVer, entries);
        // The station's bytes are copied before the read, so the later download can be checked
        // against them byte for byte.
        const std::map<int, QByteArray> stored = FSim->State().Lists.NameList;
        ReadAllOrFail();
        QCOMPARE(FDevice.NameList.size(), size_t(entries.size()));
        QCOMPARE(FDevice.NameList[0].RoomAddr, 1);
        QCOMPARE(FDevice.NameList[1].RoomAddr, 80);
        QCOMPARE(FDevice.NameList[1].RouterID, 8);
        QCOMPARE(FDevice.NameList[1].GatewayID, 255);
        // Version 0 reading trims the user code. The wide layout keeps its spaces and pads the
        // name to 20 characters.
        if (paramVer == '0') {
            QCOMPARE(FDevice.NameList[0].OwnerName, QStringLiteral("M\u00fcller"));
            QCOMPARE(FDevice.NameList[1].UserCode, "5"); // trimmed
        } else {
            QCOMPARE(FDevice.NameList[0].OwnerName, QStringLiteral("\u674e\u96f7").leftJustified(20));
            QCOMPARE(FDevice.NameList[1].UserCode, "  5     "); // padding kept
        }

        // Emptying the station's list means the comparison passes only if the download writes
        // every record anew in the same layout.
        FSim->EditState([](TDoorStationState &state) { state.Lists.NameList.clear(); });
        DownloadNameList(*FLink, FDevice.NameList, false, FProgress, TSafetyCopy::Skip);
        QCOMPARE(FSim->State().Lists.NameList, stored);
    }

    void paddedUserCodeSurvivesAProjectFile()
    {
        SetNames('1', {{7, "01      ", "Flat 7", 0, 0}});
        ReadAllOrFail();
        // Eight characters with trailing blanks; both the read and the project file must keep the
        // blanks.
        QCOMPARE(FDevice.NameList[0].UserCode, "01      ");
        const TDevice_VQL27X loaded = ThroughAProjectFile(FDevice);
        QCOMPARE(loaded.NameList.size(), size_t(1));
        QCOMPARE(loaded.NameList[0].UserCode, "01      ");
    }

    // A station that pads its tags with NULs (or holds another control character): the
    // record shows and a project file keeps the text without them.
    void tagsAreReadWithoutControlCharacters()
    {
        FSim->EditState([](TDoorStationState &state) {
            // The explicit length 9 keeps the embedded NULs, which a plain literal would cut off
            // at the first one.
            state.Lists.ProjectName = QByteArray("Tower\0\0\0\0", 9);
            // The literal is split so that the hex escape \x01 does not swallow the following 'c',
            // which is a hex digit. The two parts total 9 bytes.
            state.Lists.DeviceName = QByteArray("Blo\x01" "ck B\x7F", 9);
        });
        ReadAllOrFail();
        QCOMPARE(FDevice.ProjectName, "Tower");
        QCOMPARE(FDevice.DeviceName, "Block B");
        // Only the project name is checked through the file; the record already holds the stripped
        // text.
        QCOMPARE(ThroughAProjectFile(FDevice).ProjectName, "Tower");
    }

    void aFailureKeepsWhatWasReadBefore_data()
    {
        QTest::addColumn<int>("failingCode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("advancedRead");
        // The second column is the expected failure key and the third says whether the advanced
        // parameters were read before the failure. Only the access-summary row uses a key other
        // than APP_UploadFail.
        QTest::newRow("advanced parameters") << 0x39 << "APP_UploadFail" << false;
        QTest::newRow("access summary, its own text") << 0xC0 << "APP_CommunicationFailure" << true;
        QTest::newRow("name-list entry") << 0x36 << "APP_UploadFail" << true;
    }
    void aFailureKeepsWhatWasReadBefore()
    {
        QFETCH(int, failingCode);
        QFETCH(QString, key);
        QFETCH(bool, advancedRead);
        const TNameList oldNames{NameEntry("Old", 9, "9")};
        FDevice.NameList = oldNames;
        FDevice.ProjectName = "Before";
        FSim->EditState([](TDoorStationState &state) {
            state.Basic.MonTime = 77;
            state.Adv.ToneVolume = 13;
        });
        SetNames('1', {{1, "1", "New", 0, 0}});
        if (failingCode == 0x36) {
            // The tone and language lists use 36 too: fail at the first name-list entry.
            FLink->BeforeExecute = [this](const TBaseDeviceCmd &cmd) {
                // Name-list entry commands share code 0x36 with the tone and language list reads.
                // Here they are told apart by the second data byte '3', so the tone and language
                // lists still succeed.
                if (cmd.CmdCode == 0x36 && cmd.CmdData.size() > 1 && cmd.CmdData[1] == '3')
                    FLink->SetPlugged(false);
            };
        } else {
            FailAtCode(quint8(failingCode));
        }
        TUploadResult result;
        // ReadAll's return value is ignored; only the failure key matters, while result keeps the
        // flags set before the throw.
        QCOMPARE(FailureKey([&] { ReadAll(*FLink, FDevice, FProgress, result); }), key);
        QCOMPARE(FDevice.MonTime, 77);
        QVERIFY(result.ParamsRead);
        QVERIFY(result.Tones.has_value());
        QCOMPARE(result.AdvParamsRead, advancedRead);
        // When the advanced read fails, ToneVolume keeps 8, the value of a freshly made record,
        // instead of the station's 13.
        QCOMPARE(FDevice.ToneVolume, advancedRead ? 13 : 8);
        QVERIFY(!result.NameListRead);
        // The name list is replaced only after every entry has been read, so a failure at the
        // first entry leaves the old list whole.
        QCOMPARE(FDevice.NameList, oldNames);
        // The project name is checked only for the 0x39 and 0xC0 failures.
        if (failingCode != 0x36)
            QCOMPARE(FDevice.ProjectName, "Before");
    }

    void aNonDecimalNumberInAWideRecordStopsTheRead()
    {
        const TNameList oldNames{NameEntry("Old", 9, "9")};
        FDevice.NameList = oldNames;
        SetNames('1', {{1, "1", "Good", 0, 0}});
        // The fields are 3 address, 8 user code, 20 name, 3 and 3 characters, 37 in all. WideBytes
        // makes them 74 bytes, the wide record size. "0A1" is not a decimal number.
        QString broken = QStringLiteral("0A1") + QStringLiteral("2").leftJustified(8) + QString("Bad").leftJustified(20)
                         + "000" + "000";
        // Entry 1 stays good, so the read fails partway through the list, at entry 2.
        FSim->EditState([&](TDoorStationState &state) { state.Lists.NameList[2] = NameListRecord::WideBytes(broken); });
        TUploadResult result;
        QCOMPARE(FailureKey([&] { ReadAll(*FLink, FDevice, FProgress, result); }), "APP_NameListEntryUnreadable");
        // The failure key must resolve to real text in the catalogue, not to an empty lookup.
        QVERIFY(!Text(u"APP_NameListEntryUnreadable").isEmpty());
        QCOMPARE(FDevice.NameList, oldNames);
    }

    void aShortRecordIsRefusedNotReadPastItsEnd_data()
    {
        QTest::addColumn<char>("paramVer");
        QTest::addColumn<QByteArray>("record");
        // Four bytes against a 32-byte version 0 record; the wide row has 3 characters and the
        // last row has no bytes at all. Each must throw rather than read past the end.
        QTest::newRow("version 0") << '0' << QByteArray("1abc");
        QTest::newRow("wide") << '1' << NameListRecord::WideBytes("001");
        QTest::newRow("empty") << '1' << QByteArray();
    }
    void aShortRecordIsRefusedNotReadPastItsEnd()
    {
        QFETCH(char, paramVer);
        QFETCH(QByteArray, record);
        QVERIFY_THROWS_EXCEPTION(EConvertError, NameListRecord::Decode(record, paramVer));
    }

    // The station's room table is cleared only once every entry fits its record: an entry
    // that does not is named with its row and the station keeps its table.
    void anEntryThatDoesNotFitItsRecordIsRefusedBeforeTheClearing_data()
    {
        QTest::addColumn<char>("paramVer");
        QTest::addColumn<int>("roomAddr");
        QTest::addColumn<int>("gateway");
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<QString>("name");
        // The wide layout stores the address in three characters, so 1000 does not fit. A negative
        // value has no unsigned form.
        QTest::newRow("wide, address 1000") << '1' << 1000 << 0 << "2" << "Bad";
        QTest::newRow("wide, address -3") << '1' << -3 << 0 << "2" << "Bad";
        QTest::newRow("wide, negative gateway") << '1' << 1 << -1 << "2" << "Bad";
        // Version 0 stores the address as the single byte 0x30 + address, and 0x30 + 300 = 348 is
        // beyond one byte.
        QTest::newRow("version 0, address 300") << '0' << 300 << 0 << "2" << "Bad";
        QTest::newRow("version 0, gateway 10000") << '0' << 1 << 10000 << "2" << "Bad";
        // The user code field is 8 characters and the name field 20, whatever the layout. Texts
        // are refused, not cut.
        QTest::newRow("wide, user code of 9") << '1' << 1 << 0 << "123456789" << "Bad";
        QTest::newRow("version 0, name of 21") << '0' << 1 << 0 << "2" << "Twenty-one characters";
        QTest::newRow("wide, name of 30") << '1' << 1 << 0 << "2" << "A name thirty characters long.";
    }
    void anEntryThatDoesNotFitItsRecordIsRefusedBeforeTheClearing()
    {
        QFETCH(char, paramVer);
        QFETCH(int, roomAddr);
        QFETCH(int, gateway);
        QFETCH(QString, userCode);
        QFETCH(QString, name);
        FSim->SetParamVer(paramVer);
        const auto before = FSim->State().Lists.NameList;
        // Row 1 is valid, so a refusal here must come from checking every entry before anything is
        // sent.
        const TNameList names{NameEntry("Good", 1, "1"), NameEntry(name, roomAddr, userCode, 0, gateway)};
        QString message;
        try {
            DownloadNameList(*FLink, names, false, FProgress, TSafetyCopy::Skip);
        } catch (const EOperationFailure &failure) {
            message = FailureText(failure);
        }
        QVERIFY2(message.startsWith(Text(u"APP_ValuesRefused")), qPrintable(message));
        // Rows are counted from 1, so the bad second entry is named as row 2.
        QVERIFY2(message.contains(QStringLiteral("Room table row 2: ")), qPrintable(message));
        // No command at all went out, not even the clear (0x35), so the station keeps its old
        // table.
        QVERIFY(Codes().isEmpty());
        QVERIFY(FSim->State().Lists.NameList == before);
        // The record's encoder never cuts a text to fit either.
        QVERIFY_THROWS_EXCEPTION(EConvertError, NameListRecord::Encode(names[1], paramVer, false));
    }

    void noDeviceLinkedSendsNothing()
    {
        // The link is down before any call, so each operation must detect this itself.
        FLink->SetPlugged(false);
        TDevice_VQL27X device;
        device.Unlockcode1 = "1234";
        device.Unlockcode2 = "5678";
        TUploadResult result;
        // Four of the operations report a missing link by returning false; DownloadNameList
        // reports it by throwing APP_DownloadFail.
        QVERIFY(!ReadAll(*FLink, device, FProgress, result));
        QVERIFY(!DownloadParams(*FLink, device));
        QVERIFY(!DownloadAdvParams(*FLink, device));
        QVERIFY(!DownloadTags(*FLink, device, "New project", "New block"));
        // With no link the record keeps its empty tags. When the link is up, the record takes the
        // new names even if a write then fails.
        QCOMPARE(device.ProjectName, QString()); // the record keeps its tags
        QCOMPARE(FailureKey([&] { DownloadNameList(*FLink, {NameEntry("A", 1, "1")}, false, FProgress, TSafetyCopy::Skip); }),
                 "APP_DownloadFail");
        // Executed() counts commands that reached the link, so zero means nothing was even
        // attempted.
        QCOMPARE(FLink->Executed(), 0);
        QVERIFY(Frames().isEmpty());
    }

    // --- Parameter downloads ---

    void factoryParametersAreSentAsTheyAre()
    {
        // A default-made record's values go out as they are: 30, 30, 90, 5, 1, 1, 0 in one frame.
        QVERIFY(DownloadParams(*FLink, TDevice_VQL27X()));
        const DoorSim::TSimBasicParams basic = FSim->State().Basic;
        QCOMPARE(QList<int>({basic.MonTime, basic.WaitTime, basic.TalkTime, basic.UnlockTime, basic.MonSpeak,
                             basic.MonUnLock, basic.UnlockRelay}),
                 QList<int>({30, 30, 90, 5, 1, 1, 0}));
        QCOMPARE(Frames().size(), 1);
        QCOMPARE(Frames()[0].Payload.at(0), '0');
    }

    void aMissingAcknowledgementFailsTheDownload()
    {
        // The station never acknowledges, and DownloadParams reports this by throwing rather than
        // by returning false.
        FSim->SetFaults({.DropAcksAlways = true});
        QCOMPARE(FailureKey([&] { DownloadParams(*FLink, TDevice_VQL27X()); }), "APP_DownloadFail");
    }

    void advancedDownloadCarriesTheLanguageAboveVersion0_data()
    {
        QTest::addColumn<char>("paramVer");
        QTest::addColumn<int>("payloadSize");
        // The payload is 35 bytes for version 0 and one more for the language byte above version
        // 0.
        QTest::newRow("version 0: no language") << '0' << 35;
        QTest::newRow("version 1: language") << '1' << 36;
    }
    void advancedDownloadCarriesTheLanguageAboveVersion0()
    {
        QFETCH(char, paramVer);
        QFETCH(int, payloadSize);
        FSim->SetParamVer(paramVer);
        TDevice_VQL27X device;
        device.Unlockcode1 = "1111";
        device.Unlockcode2 = "2222";
        device.InputMode = "33333333";
        device.ToneSelect = 2;
        device.Language = 2;
        device.WorkingMode = 4;
        QVERIFY(DownloadAdvParams(*FLink, device));
        QCOMPARE(Frames().size(), 1);
        const QByteArray payload = Frames()[0].Payload;
        QCOMPARE(payload.size(), payloadSize);
        QCOMPARE(payload.at(0), paramVer);
        // Fixed offsets: code 1 at bytes 18 to 21, input mode at 22 to 29, code 2 at 31 to 34.
        // Version 0 ends exactly at 31 + 4 = 35.
        QCOMPARE(payload.mid(18, 4), "1111");
        QCOMPARE(payload.mid(22, 8), "33333333");
        QCOMPARE(payload.mid(31, 4), "2222");
        const DoorSim::TSimAdvParams adv = FSim->State().Adv;
        QCOMPARE(adv.ToneSelect, 2);
        QCOMPARE(adv.WorkingMode, 4);
        // The download also sends a clock value, which the station stores.
        QVERIFY(!adv.Clock.isEmpty());
        if (paramVer != '0')
            QCOMPARE(adv.Language, 2);
    }

    void advancedValuesThatWouldShiftTheFrameAreRefused_data()
    {
        QTest::addColumn<QByteArray>("code1");
        QTest::addColumn<QByteArray>("code2");
        QTest::addColumn<QByteArray>("inputMode");
        QTest::addColumn<int>("tone");
        QTest::addColumn<int>("language");
        QTest::addColumn<char>("paramVer");
        QTest::addColumn<QString>("key");
        // Empty codes mean the values were never read, so the key is APP_ValuesUnknown rather than
        // a code-length error.
        QTest::newRow("never read: empty codes") << QByteArray() << QByteArray() << QByteArray("22232222") << 3 << 0
                                                 << '1' << "APP_ValuesUnknown";
        // Code 1 has 5 characters and code 2 has 2, against 4 each; input mode has 7 against 8.
        // Any of these would shift every later byte out of its fixed offset.
        QTest::newRow("code 1 too long") << QByteArray("12345") << QByteArray("5678") << QByteArray("22232222") << 3
                                         << 0 << '1' << "APP_UnlockCode1Invalid";
        QTest::newRow("code 2 too short") << QByteArray("1234") << QByteArray("56") << QByteArray("22232222") << 3
                                          << 0 << '1' << "APP_UnlockCode2Invalid";
        QTest::newRow("input mode 7") << QByteArray("1234") << QByteArray("5678") << QByteArray("2223222") << 3 << 0
                                      << '1' << "APP_InputModeInvalid";
        QTest::newRow("no tone") << QByteArray("1234") << QByteArray("5678") << QByteArray("22232222") << -1 << 0
                                 << '1' << "APP_ValuesUnknown";
        QTest::newRow("no language") << QByteArray("1234") << QByteArray("5678") << QByteArray("22232222") << 3
                                     << -1 << '1' << "APP_ValuesUnknown";
        // Version 0 sends no language byte, so language -1 is accepted and one frame goes out.
        QTest::newRow("no language, none sent") << QByteArray("1234") << QByteArray("5678")
                                                << QByteArray("22232222") << 3 << -1 << '0' << QString();
    }
    void advancedValuesThatWouldShiftTheFrameAreRefused()
    {
        QFETCH(QByteArray, code1);
        QFETCH(QByteArray, code2);
        QFETCH(QByteArray, inputMode);
        QFETCH(int, tone);
        QFETCH(int, language);
        QFETCH(char, paramVer);
        QFETCH(QString, key);
        FSim->SetParamVer(paramVer);
        TDevice_VQL27X device;
        device.Unlockcode1 = code1;
        device.Unlockcode2 = code2;
        device.InputMode = inputMode;
        device.ToneSelect = tone;
        device.Language = language;
        QCOMPARE(FailureKey([&] { DownloadAdvParams(*FLink, device); }), key);
        // A refusal happens before sending, so no frame reaches the station; an accepted download
        // sends exactly one frame.
        QCOMPARE(Frames().size(), key.isEmpty() ? 1 : 0);
        if (!key.isEmpty()) {
            // The message names what is wrong and how to mend it.
            QString message;
            try {
                // The call is repeated to capture the message text. A refusal sends nothing, so
                // the repeat leaves the station unchanged.
                DownloadAdvParams(*FLink, device);
            } catch (const EOperationFailure &failure) {
                message = FailureText(failure);
            }
            // The order of the checks matters: the never-read row has both codes empty, so it must
            // name both codes before any single field.
            const QString named = code1.isEmpty() ? "Unlock Code 1, Unlock Code 2"
                                  : tone < 0      ? "Tone Select"
                                  : language < 0  ? "Language"
                                  : key == "APP_UnlockCode1Invalid" ? "Unlock Code 1"
                                  : key == "APP_UnlockCode2Invalid" ? "Unlock Code 2"
                                                                    : "Input Mode";
            QVERIFY2(message.contains(named), qPrintable(message));
            // The message has to point to uploading the values as the remedy.
            QVERIFY2(message.contains("upload", Qt::CaseInsensitive), qPrintable(message));
        }
    }

    // --- Installer tags ---

    void tagsAreWrittenInTheCodePage()
    {
        FSim->SetParamVer('1');
        QVERIFY(DownloadTags(*FLink, FDevice, QStringLiteral("Caf\u00e9 Park"), "Block 3"));
        QCOMPARE(FDevice.ProjectName, QStringLiteral("Caf\u00e9 Park"));
        QCOMPARE(FDevice.DeviceName, "Block 3");
        // The station stores é as the single windows-1252 byte 0xE9, set in init().
        QCOMPARE(FSim->State().Lists.ProjectName, QByteArray("Caf\xe9 Park"));
        QCOMPARE(FSim->State().Lists.DeviceName, "Block 3");
        QCOMPARE(Frames().size(), 2);
        // One frame per tag: the project name payload starts with "10" and the block name payload
        // with "11".
        QCOMPARE(Frames()[0].Payload.left(2), "10");
        QCOMPARE(Frames()[1].Payload.left(2), "11");
    }

    void clearedTagsAreSentEmpty()
    {
        FDevice.ProjectName = "P";
        FDevice.DeviceName = "D";
        // ClearTags changes only the record and sends no frame.
        ClearTags(FDevice);
        QCOMPARE(FDevice.ProjectName, QString());
        QCOMPARE(FDevice.DeviceName, QString());
        QVERIFY(Frames().isEmpty());
        QVERIFY(DownloadTags(*FLink, FDevice, FDevice.ProjectName, FDevice.DeviceName));
        QCOMPARE(Frames().size(), 2);
        // Empty tags still go out as frames that hold only their two-character prefix.
        QCOMPARE(Frames()[0].Payload, "10");
        QCOMPARE(Frames()[1].Payload, "11");
        QCOMPARE(FSim->State().Lists.ProjectName, QByteArray());
    }

    void aFailedBlockNameLeavesTheProjectNameWritten()
    {
        int tagWrites = 0;
        // Tag writes use code 0x33, and the second such write, the block name, finds the link
        // unplugged.
        FLink->BeforeExecute = [&](const TBaseDeviceCmd &cmd) {
            if (cmd.CmdCode == 0x33 && ++tagWrites == 2)
                FLink->SetPlugged(false);
        };
        QCOMPARE(FailureKey([&] { DownloadTags(*FLink, FDevice, "Project X", "Block Y"); }), "APP_DownloadFail");
        QCOMPARE(FSim->State().Lists.ProjectName, "Project X");
        // The station keeps its previous block name "Door 1", while the record below already holds
        // both new names.
        QCOMPARE(FSim->State().Lists.DeviceName, "Door 1");
        QCOMPARE(FDevice.ProjectName, "Project X");
        QCOMPARE(FDevice.DeviceName, "Block Y");
    }

    void aFailedProjectNameSendsNoBlockName()
    {
        // The first 0x33 command is the project name, so once it fails the block name is never
        // sent.
        FailAtCode(0x33);
        QCOMPARE(FailureKey([&] { DownloadTags(*FLink, FDevice, "Project X", "Block Y"); }), "APP_DownloadFail");
        QVERIFY(Frames().isEmpty());
        // Even so, the record takes the block name it was given.
        QCOMPARE(FDevice.DeviceName, "Block Y");
    }

    void aTagLongerThanTheDeviceKeepsIsRefused()
    {
        // 'x' is one byte in windows-1252, so this text is one byte over the limit. A text of
        // exactly InstallerTagMaxBytes is accepted below.
        const QString tooLong(InstallerTagMaxBytes + 1, u'x');
        QCOMPARE(FailureKey([&] { DownloadTags(*FLink, FDevice, tooLong, "B"); }), "APP_ProjectNameTooLong");
        QCOMPARE(FailureKey([&] { DownloadTags(*FLink, FDevice, "P", tooLong); }), "APP_BlockNameTooLong");
        QVERIFY(Frames().isEmpty());
        // A refused tag leaves the record unchanged and sends no frame.
        QCOMPARE(FDevice.ProjectName, QString());
        QVERIFY(DownloadTags(*FLink, FDevice, QString(InstallerTagMaxBytes, u'x'), "B"));
    }

    // --- Room-table download ---

    void entriesAreNumberedWithoutGaps()
    {
        // Two of the five entries have no name. Only the three named entries are written, after
        // the clear (0x35).
        const TNameList names{NameEntry("Anna", 1, "11"), NameEntry("", 2, "12"), NameEntry("Ben", 3, "13"), NameEntry("", 4, "14"),
                              NameEntry("Cleo", 5, "15")};
        DownloadNameList(*FLink, names, false, FProgress, TSafetyCopy::Skip);
        QCOMPARE(Codes(), QList<quint8>({0x35, 0x33, 0x33, 0x33}));
        QList<qint64> numbers;
        for (const TSimReceivedFrame &frame : Frames().mid(1))
            numbers.append(PackedDigitsToInt(frame.Payload.mid(2, 2)));
        QCOMPARE(numbers, QList<qint64>({1, 2, 3}));
        const auto stored = FSim->State().Lists.NameList;
        QCOMPARE(int(stored.size()), 3);
        QCOMPARE(DoorSim::DecodeNameRecord(stored.at(3), '1')->OwnerName, QString("Cleo").leftJustified(20));
        QCOMPARE(FProgress.Max, RoomTableProgressMax);
        // Worked count: 1 + 1 + 5 + 1 = 8. Blank entries still take a step each, so the count
        // depends on five entries, not three.
        QCOMPARE(FProgress.Position, 1 + 1 + 5 + 1);
    }

    // The station's parameter version is unknown while its link is down for a moment; the
    // entries written after it keep the layout the download started with, or the station
    // would store records it cannot read.
    void aMomentWithoutTheLinkKeepsTheRecordLayout()
    {
        // Down from the end of the second command to the start of the third, while the
        // second entry is packed.
        struct TFlickeringLink : TInProcessLink
        {
            using TInProcessLink::TInProcessLink;
            // Down is cleared at the start of every command and set after the second one
            // completes, which is the first entry after the clear. BusLinked reads false only
            // until the third command starts.
            void Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result) override
            {
                Down = false;
                TInProcessLink::Execute(cmd, result);
                Down = Executed() == 2;
            }
            bool BusLinked() const override { return !Down && TInProcessLink::BusLinked(); }
            bool Down = false;
        };
        TFlickeringLink link(*FSim);
        const TNameList names{NameEntry("Anna", 1, "11"), NameEntry("Ben", 2, "12"), NameEntry("Cleo", 3, "13")};
        DownloadNameList(link, names, false, FProgress, TSafetyCopy::Skip);
        const auto stored = FSim->State().Lists.NameList;
        QCOMPARE(int(stored.size()), 3);
        for (const auto &[number, record] : stored) {
            // Every record must decode in the wide layout the download started with, including the
            // entry packed while the link was down.
            const auto decoded = DoorSim::DecodeNameRecord(record, '1');
            QVERIFY2(decoded, qPrintable(QString::number(number)));
            // Record numbers start at 1 and the names list at 0, hence the -1.
            QCOMPARE(decoded->OwnerName.trimmed(), names.at(std::size_t(number - 1)).OwnerName);
        }
        for (const TSimReceivedFrame &frame : Frames())
            if (frame.Code == 0x33)
                QCOMPARE(frame.Payload.at(0), '1');
    }

    void aTableWithoutNamesOnlyClears()
    {
        FSim->EditState([](TDoorStationState &state) { DoorSim::AddSampleNames(state, 3); });
        // The call returns 2 here, although only the clear is sent and the station's three sample
        // names are gone.
        QCOMPARE(DownloadNameList(*FLink, {NameEntry("", 1, "1"), NameEntry("", 2, "2")}, false, FProgress, TSafetyCopy::Skip), 2);
        QCOMPARE(Codes(), QList<quint8>({0x35}));
        QVERIFY(FSim->State().Lists.NameList.empty());
    }

    void aFailedClearSendsNoEntry()
    {
        // The clear precedes every entry, so when it fails the station is left untouched and no
        // entry is sent.
        FailAtCode(0x35);
        QCOMPARE(FailureKey([&] { DownloadNameList(*FLink, {NameEntry("A", 1, "1")}, false, FProgress, TSafetyCopy::Skip); }),
                 "APP_DownloadFail");
        QVERIFY(Frames().isEmpty());
    }

    void mirroredNamesInTheWideLayoutOnly_data()
    {
        QTest::addColumn<char>("paramVer");
        QTest::addColumn<QByteArray>("name");
        // With mirroring on, the wide layout reverses the whole 20-character field: "AB" plus 18
        // blanks becomes 18 blanks, then B, then A.
        QTest::newRow("16-bit: 18 blanks, B, A") << '1' << NameListRecord::WideBytes(QString(18, u' ') + "BA");
        // Version 0 ignores mirroring and stores "AB" followed by 18 blanks.
        QTest::newRow("version 0: no effect") << '0' << QByteArray("AB").leftJustified(20, ' ');
    }
    void mirroredNamesInTheWideLayoutOnly()
    {
        QFETCH(char, paramVer);
        QFETCH(QByteArray, name);
        FSim->SetParamVer(paramVer);
        DownloadNameList(*FLink, {NameEntry("AB", 1, "1")}, true, FProgress, TSafetyCopy::Skip);
        const QByteArray record = FSim->State().Lists.NameList.at(1);
        if (paramVer == '0')
            QCOMPARE(record.mid(9, 20), name);
        else
            QCOMPARE(record.mid(22, 40), name);
    }

    void aOneCharacterUserCodeIsPaddedForVersion0()
    {
        FSim->SetParamVer('0');
        // The arguments are name, room address, user code, then the two numbers that land at byte
        // 29 and at bytes 30 to 31 below.
        DownloadNameList(*FLink, {NameEntry("Five", 12, "5", 2, 34)}, false, FProgress, TSafetyCopy::Skip);
        const QByteArray record = FSim->State().Lists.NameList.at(1);
        QCOMPARE(record.size(), NameListRecord::Version0Size);
        // Layout of the 32-byte version 0 record: byte 0 is 0x30 + 12, bytes 1 to 8 are the
        // blank-padded user code, bytes 9 to 28 the name, byte 29 is 0x30 + 2 and bytes 30 to 31
        // hold 34 as packed digits.
        QCOMPARE(record.at(0), char(0x30 + 12));
        QCOMPARE(record.mid(1, 8), "5       ");
        QCOMPARE(record.at(29), char(0x30 + 2));
        QCOMPARE(record.mid(30, 2), IntToPackedDigits(34, 2));
        // The simulator counted no payload it could not parse, so the padded record was accepted
        // as well formed.
        QCOMPARE(FSim->Counters().MalformedPayloads, 0);
    }
};

// The test runs without a GUI application object; the operations under test need no widgets.
QTEST_GUILESS_MAIN(TestUploadOperations)
#include "tst_uploadoperations.moc"
