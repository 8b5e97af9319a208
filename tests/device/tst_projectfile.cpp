/*
 * Tests how a TDevice_VQL27X record is saved to and loaded from a project file. A round trip
 * brings back exactly the fields the file carries, and loading again changes nothing. The saved
 * document is UTF-16LE with a byte-order mark and a fixed order of elements and attributes. Older
 * files load their missing attributes as unknown, a few layout variations are accepted, and
 * malformed or foreign files, or XML that relies on DTD entities or deep nesting, are refused with
 * a typed exception while the record stays as it was. init renews the test folder before each
 * test.
 */
#include "device/devicedata.h"
#include "device/devicefileerror.h"
#include "support/testfiles.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTest>

namespace {
// The loader accepts this minimal file. It has the older attribute set, with no unlock codes,
// InputMode, RoomTableMode, ToneText, Language or LanguageText, and the older-file test relies on
// that. The data rows build their content by replacing exact substrings of it, so any edit here
// must keep those substrings.
const QByteArray ValidProject =
    R"(<Root><FileInfo PCName="pc" ExportTime="2026-01-01 10:00:00" XMLFileVer="V1.0"/>)"
    R"(<Device DeviceType="VQL27" DevProjectName="Park" DeviceName="Block B" MonTime="31" CamSwitchTime="41")"
    R"( UnLockTime="6" WaitTime="32" TalkTime="91" MonSpeak="0" MonUnLock="2" UnLockRelay="1" WorkVoltage="12.00")"
    R"( StandbyVoltage="13.00" Model="VQL27X" RZ_DCC="1" DoorplateMode="1" DateMode="1" ToneVoluem="9")"
    R"( WorkingMode="2" ToneSelect="4" TimeMode="1"><NameLists>)"
    R"(<NameList RoomAddr="5" RoomNo="101" UserCode="0101" OwnerName="Ann" RouterID="1" GatewayID="2"/>)"
    R"(</NameLists></Device></Root>)";

// Takes the bytes by value because QByteArray::replace works in place, so the caller's array,
// often ValidProject, is left alone; every occurrence of from is replaced.
QByteArray Replaced(QByteArray bytes, const QByteArray &from, const QByteArray &to)
{
    return bytes.replace(from, to);
}

// A record with every field away from its default.
TDevice_VQL27X FilledRecord()
{
    TDevice_VQL27X device;
    device.MonTime = 45;
    device.CamSwitchTime = 50;
    // Markup characters and both kinds of quote check that attribute values are escaped on save.
    device.ProjectName = QStringLiteral("Garden <&> \"Court\" 'East'");
    // The tab comes back only if the writer escapes it, because XML parsers turn a literal tab in
    // an attribute value into a space.
    device.DeviceName = QStringLiteral("Blok \u010c\u2019s\ttab");
    device.UnLockTime = 9;
    device.WaitTime = 60;
    device.TalkTime = 300;
    device.MonSpeak = 0;
    device.MonUnLock = 3;
    device.SoftVersion = "V1.2";
    device.Model = "VQL27X-2";
    device.Serial = "SN1";
    device.HDVersion = "H3";
    device.UnLockRelay = 1;
    device.CardCount = 7;
    device.HaveAccess = true;
    device.MCard_Add = "11111111";
    device.MCard_Del = "22222222";
    device.StandbyVoltage = 13.5L;
    device.WorkVoltage = 12.25L;
    device.RZ_DCC = 1;
    device.DoorplateMode = 1;
    device.DateMode = 1;
    device.ToneVolume = 15;
    device.WorkingMode = 4;
    device.ToneSelect = 0;
    device.TimeMode = 1;
    device.Language = 2;
    device.ToneText = QStringLiteral("Gong \"Big\" & <Ben>");
    device.LanguageText = QStringLiteral("\u010ce\u0161tina");
    device.RoomTableMode = 1;
    device.SuccCallCount = 5;
    device.Unlockcode2 = "9999";
    device.TotalCallCount = 8;
    device.Unlockcode1 = "1234";
    device.MRAddr = "05";
    device.UnLockCount = 3;
    device.InputMode = "11112222";
    // One entry has a non-Latin-1 name and large numbers and one has empty texts, so both extremes
    // round-trip; three entries also give the three NameList lines the layout test expects.
    device.NameList = {{"Ann", 1, "101", 0, 0, "0101"},
                       {QStringLiteral("Bo\u0159ek"), 128, "", 255, 8, "12345678"},
                       {"", 64, "B-3", 7, 2, ""}};
    return device;
}
}

class TestProjectFile : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;

    QString FilePath(const QString &name) const { return FFolder.FilePath(name); }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
    }

    void roundTripRestoresWhatTheFileCarries()
    {
        const QString path = FilePath("house.ddx");
        TDevice_VQL27X saved = FilledRecord();
        saved.SaveToFile(path);
        // Saving records the path it wrote in DeviceFile.
        QCOMPARE(saved.DeviceFile, path);

        TDevice_VQL27X loaded;
        // A stale entry shows that loading replaces the name list instead of appending to it.
        loaded.NameList = {{"stale", 9, "9", 9, 9, "9"}};
        loaded.LoadFromFile(path);

        // The fields the file carries come back; the others keep a new record's values.
        TDevice_VQL27X expected;
        // Not copied, and so expected at a new record's values: SoftVersion, Serial, HDVersion,
        // CardCount, HaveAccess, both master cards, the call and unlock counts, MRAddr and both
        // voltages, although the layout test shows that WorkVoltage and StandbyVoltage are
        // written.
        expected.MonTime = saved.MonTime;
        expected.CamSwitchTime = saved.CamSwitchTime;
        expected.ProjectName = saved.ProjectName;
        expected.DeviceName = saved.DeviceName;
        expected.UnLockTime = saved.UnLockTime;
        expected.WaitTime = saved.WaitTime;
        expected.TalkTime = saved.TalkTime;
        expected.MonSpeak = saved.MonSpeak;
        expected.MonUnLock = saved.MonUnLock;
        expected.UnLockRelay = saved.UnLockRelay;
        expected.Model = saved.Model;
        expected.RZ_DCC = saved.RZ_DCC;
        expected.DoorplateMode = saved.DoorplateMode;
        expected.DateMode = saved.DateMode;
        expected.ToneVolume = saved.ToneVolume;
        expected.WorkingMode = saved.WorkingMode;
        expected.ToneSelect = saved.ToneSelect;
        expected.TimeMode = saved.TimeMode;
        expected.Unlockcode1 = saved.Unlockcode1;
        expected.Unlockcode2 = saved.Unlockcode2;
        expected.InputMode = saved.InputMode;
        expected.RoomTableMode = saved.RoomTableMode;
        expected.ToneText = saved.ToneText;
        expected.Language = saved.Language;
        expected.LanguageText = saved.LanguageText;
        expected.NameList = saved.NameList;
        expected.DeviceFile = path;
        QVERIFY(loaded == expected);

        // Loading into a record that already holds the file's values must leave it equal.
        TDevice_VQL27X again = loaded;
        again.LoadFromFile(path);
        QVERIFY(again == loaded);
    }

    void savedDocumentHasTheFileLayout()
    {
        const QString path = FilePath("layout.ddx");
        FilledRecord().SaveToFile(path);
        const QByteArray bytes = ReadTestFile(path);
        // FF FE is the UTF-16LE byte-order mark, and the declaration after it gives the encoding
        // as "Unicode".
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QStringDecoder utf16(QStringConverter::Utf16LE);
        QVERIFY(QString(utf16.decode(bytes.mid(2))).startsWith(R"(<?xml version="1.0" encoding="Unicode"?>)"));

        const QString nameList = "3 NameList RoomAddr RoomNo UserCode OwnerName RouterID GatewayID";
        // With false, XmlOutline lists each element as its depth and name followed only by its
        // attribute names, in document order, so the order of the attributes is checked too; the
        // default form used below adds name=value.
        QCOMPARE(XmlOutline(bytes, false),
                 QStringList({"0 Root", "1 FileInfo PCName ExportTime XMLFileVer",
                              "1 Device DeviceType DevProjectName DeviceName MonTime CamSwitchTime UnLockTime WaitTime"
                              " TalkTime MonSpeak MonUnLock UnLockRelay WorkVoltage StandbyVoltage Model RZ_DCC"
                              " DoorplateMode DateMode ToneVoluem WorkingMode ToneSelect TimeMode"
                              " Unlockcode1 Unlockcode2 InputMode RoomTableMode ToneText Language LanguageText",
                              "2 NameLists", nameList, nameList, nameList}));
        const QStringList outline = XmlOutline(bytes);
        // PCName is the host name of the machine that saves, not a field of the record; the
        // trailing space shows that another attribute follows.
        QVERIFY(outline[1].contains("PCName=" + QSysInfo::machineHostName() + " "));
        QVERIFY(outline[1].endsWith("XMLFileVer=V1.0"));
        // DeviceType is VQL27 even though the record's Model is VQL27X-2, and the rejection rows
        // show that the loader refuses any other DeviceType.
        QVERIFY(outline[2].contains(" DeviceType=VQL27 "));

        TDevice_VQL27X empty;
        empty.SaveToFile(path);
        // An empty record still writes an empty NameLists element, which ends the outline.
        QCOMPARE(XmlOutline(ReadTestFile(path), false).last(), "2 NameLists");
    }

    // Files written before the station's whole configuration was kept lack the unlock
    // codes, input mode, room-table mode and language: those load as unknown, not as what
    // the record held before (another station's) or a fresh record's placeholders.
    void anOlderFileLeavesWhatItLacksUnknown()
    {
        const QString path = FilePath("older.ddx");
        WriteTestFile(path, ValidProject);
        TDevice_VQL27X device = FilledRecord();
        device.LoadFromFile(path);
        // Attributes the older file does carry overwrite the filled record: MonTime goes from 45
        // to 31 and ToneSelect from 0 to 4.
        QCOMPARE(device.MonTime, 31);
        QCOMPARE(device.ToneSelect, 4);
        QCOMPARE(device.Unlockcode1, QByteArray());
        QCOMPARE(device.Unlockcode2, QByteArray());
        QCOMPARE(device.InputMode, QByteArray());
        QCOMPARE(device.RoomTableMode, UnknownValue);
        QCOMPARE(device.Language, UnknownValue);
        QCOMPARE(device.ToneText, QString());
        QCOMPARE(device.LanguageText, QString());
        // What a project file never holds stays.
        QCOMPARE(device.MRAddr, QByteArray("05"));
        QCOMPARE(device.TotalCallCount, 8);
    }

    void acceptedVariations_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("owners");
        // The name of a name-list child is not checked: a <Flat> and an <X> with an end tag are
        // both read in order.
        QTest::newRow("name-list children of any name")
            << Replaced(ValidProject, "<NameList ", "<Flat ").replace("</NameLists>", R"(<X RoomAddr="6" RoomNo="" UserCode="" OwnerName="Bo" RouterID="0" GatewayID="0"></X></NameLists>)")
            << QStringList{"Ann", "Bo"};
        // FileInfo must be present, but all of its attributes may be missing.
        QTest::newRow("FileInfo without attributes")
            << Replaced(ValidProject, R"(PCName="pc" ExportTime="2026-01-01 10:00:00" XMLFileVer="V1.0")", "")
            << QStringList{"Ann"};
        // Without NameLists the list loads empty, and the stale entry planted by the test is gone.
        QTest::newRow("Device without NameLists")
            << Replaced(ValidProject, R"(<NameLists><NameList RoomAddr="5" RoomNo="101" UserCode="0101" OwnerName="Ann" RouterID="1" GatewayID="2"/></NameLists>)", "")
            << QStringList();
        QStringEncoder utf16(QStringConverter::Utf16LE);
        // UTF-16LE text with no byte-order mark in front of it is still accepted.
        QTest::newRow("UTF-16 without byte-order mark")
            << QByteArray(utf16.encode(R"(<?xml version="1.0" encoding="UTF-16"?>)" + QString::fromUtf8(ValidProject)))
            << QStringList{"Ann"};
        // A 2 MiB attribute value must come back whole.
        const QByteArray hugeName(2 * 1024 * 1024, 'n');
        QTest::newRow("huge attribute") << Replaced(ValidProject, "OwnerName=\"Ann\"", "OwnerName=\"" + hugeName + '"')
                                        << QStringList{QString::fromLatin1(hugeName)};
    }
    void acceptedVariations()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, owners);
        const QString path = FilePath("variation.ddx");
        WriteTestFile(path, content);
        TDevice_VQL27X device;
        device.NameList = {{"stale", 9, "9", 9, 9, "9"}};
        device.LoadFromFile(path);
        QStringList loadedOwners;
        for (const TNameListItem &item : device.NameList)
            loadedOwners.append(item.OwnerName);
        QCOMPARE(loadedOwners, owners);
        // Model and DeviceFile show that the rest of the file was read and the path was recorded.
        QCOMPARE(device.Model, "VQL27X");
        QCOMPARE(device.DeviceFile, path);
    }

    void rejectedFilesLeaveTheRecordAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error"); // "invalid", "xml", or the attribute named
        // DeviceType must match VQL27 exactly: a change in case fails, and so does the name of the
        // record's own model.
        QTest::newRow("DeviceType differing in case") << Replaced(ValidProject, "\"VQL27\"", "\"vql27\"") << "invalid";
        QTest::newRow("DeviceType of another model") << Replaced(ValidProject, "\"VQL27\"", "\"VQL27X\"") << "invalid";
        QTest::newRow("no FileInfo") << Replaced(ValidProject, "<FileInfo ", "<Info ") << "invalid";
        // Element names are case-sensitive, so <device> does not count as a Device element.
        QTest::newRow("no Device") << QByteArray("<Root><FileInfo/><device DeviceType=\"VQL27\"/></Root>") << "invalid";
        QTest::newRow("document element not Root") << Replaced(ValidProject, "Root>", "Project>") << "invalid";
        // From here on, a missing or unreadable required attribute raises EAttributeError, and
        // both the error and its user text name the attribute.
        QTest::newRow("DeviceType missing") << Replaced(ValidProject, "DeviceType=\"VQL27\"", "") << "DeviceType";
        QTest::newRow("MonTime missing") << Replaced(ValidProject, "MonTime=\"31\"", "") << "MonTime";
        QTest::newRow("TalkTime not a whole number") << Replaced(ValidProject, "TalkTime=\"91\"", "TalkTime=\"9.5\"") << "TalkTime";
        QTest::newRow("Model missing") << Replaced(ValidProject, "Model=\"VQL27X\"", "") << "Model";
        QTest::newRow("name-list entry without RoomAddr") << Replaced(ValidProject, "RoomAddr=\"5\"", "") << "RoomAddr";
        QTest::newRow("GatewayID empty") << Replaced(ValidProject, "GatewayID=\"2\"", "GatewayID=\"\"") << "GatewayID";
        // Language is optional, since older files lack it, but when it is present it must be a
        // whole number.
        QTest::newRow("Language not a whole number")
            << Replaced(ValidProject, "TimeMode=\"1\"", "TimeMode=\"1\" Language=\"German\"") << "Language";
        QTest::newRow("empty file") << QByteArray() << "xml";
        QTest::newRow("truncated") << ValidProject.left(ValidProject.size() / 2) << "xml";
        QByteArray binary;
        // 7919 is odd, so i*7919 mod 256 passes through all 256 byte values once in every 256
        // steps; the 4096 bytes hold sixteen such cycles.
        for (int i = 0; i < 4096; ++i)
            binary.append(char((i * 7919) & 0xFF));
        QTest::newRow("binary") << binary << "xml";
        // A DTD that declares an external entity must end in an XML error rather than being
        // loaded.
        QTest::newRow("DTD with an external entity")
            << "<!DOCTYPE Root [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + Replaced(ValidProject, "\"Park\"", "\"&x;\"")
            << "xml";
        // Each &b; stands for ten &a; of ten characters each, so the eight of them would make an
        // 800-character project name; the row expects an XML error instead.
        QTest::newRow("entity expansion")
            << "<!DOCTYPE Root [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                   + Replaced(ValidProject, "\"Park\"", "\"&b;&b;&b;&b;&b;&b;&b;&b;\"")
            << "xml";
        // 100000 nested <a> elements that are never closed must end in an XML error.
        QTest::newRow("deep nesting") << Replaced(ValidProject, "<NameLists>", "<NameLists>" + QByteArray("<a>").repeated(100000))
                                      << "xml";
    }
    void rejectedFilesLeaveTheRecordAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        const QString path = FilePath("rejected.ddx");
        WriteTestFile(path, content);
        TDevice_VQL27X device = FilledRecord();
        // DeviceFile differs from the path being loaded, so a load that was only partly applied
        // would show in the comparison.
        device.DeviceFile = "earlier.ddx";
        const TDevice_VQL27X before = device;
        try {
            device.LoadFromFile(path);
            QFAIL("the file was taken");
        } catch (const EInvalidFile &e) {
            QCOMPARE(error, "invalid");
            QCOMPARE(e.TextKey(), "APP_InvalidFile");
        } catch (const EAttributeError &e) {
            QCOMPARE(e.Attribute(), error);
            QVERIFY(e.UserText().contains(error));
        } catch (const EXmlError &e) {
            QCOMPARE(error, "xml");
            QVERIFY(!e.UserText().isEmpty());
        }
        QVERIFY(device == before);
    }

    void missingFileChangesNothing()
    {
        TDevice_VQL27X device = FilledRecord();
        const TDevice_VQL27X before = device;
        // A missing file raises nothing and leaves even DeviceFile as it was.
        device.LoadFromFile(FilePath("nowhere.ddx"));
        QVERIFY(device == before);
    }
};

QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
