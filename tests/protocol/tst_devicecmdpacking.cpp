/*
 * Checks the payload bytes that each device command class produces in DoPacking, with the
 * windows-1252 ANSI code page set so that text fields pack to known bytes. Packed wraps a fill
 * lambda into a PayloadOf that builds a fresh command, fills it, packs it and returns CmdData.
 * Rows compare hex dumps, so a mismatch shows which byte differs. Further tests cover the
 * button-map padding of command 33, the two parameter versions and the clock of command 40, the
 * 21-card cap of the card commands, and the EConvertError thrown for values that have no wire
 * form.
 */
#include "core/ansicodepage.h"
#include "protocol/devicecmds.h"
#include "protocol/encodings.h"

#include <QTest>

#include <functional>

using PayloadOf = std::function<QByteArray()>;
// Registered so that a deferred packing can be carried in a data column.
Q_DECLARE_METATYPE(PayloadOf)

namespace {
// A fresh command of class T, filled by fill, packed; its payload.
template <class T>
PayloadOf Packed(std::function<void(T &)> fill)
{
    // The lambda keeps its own copy of fill, and the command is built only when the test function
    // calls it, so any exception is raised there and not in the data function.
    return [fill] {
        T cmd;
        fill(cmd);
        cmd.DoPacking();
        return cmd.CmdData;
    };
}

// Packs a command left as default-constructed.
template <class T>
PayloadOf PackedFresh()
{
    return Packed<T>([](T &) {});
}

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}
}

class TestDeviceCmdPacking : public QObject
{
    Q_OBJECT
private slots:
    // Set once for all tests; the row "33 device name in the code page" relies on é packing as the
    // single windows-1252 byte 0xE9.
    void initTestCase() { SetAnsiCodePage("windows-1252"); }
    void cleanupTestCase() { SetAnsiCodePage({}); }

    void payloads_data()
    {
        QTest::addColumn<PayloadOf>("payload");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("30 basic timings") << Packed<TDeviceCmd_30_S>([](auto &c) {
            c.MonTime = 30, c.WaitTime = 40, c.TalkTime = 120, c.UnlockTime = 3;
            c.MonSpeak = 1, c.MonUnLock = 0, c.UnlockRelay = 1, c.Reve1 = 7, c.Reve2 = 7;
        }) << Hex("303060A1A13070315033313031A1");
        // Payloads start with the ParamVer character, which is '0' unless set: compare this row
        // with "38 version 1".
        QTest::newRow("31 version only") << PackedFresh<TDeviceCmd_31_S>() << QByteArray("0");
        QTest::newRow("38 version 1") << Packed<TDeviceCmd_38_S>([](auto &c) { c.ParamVer = '1'; }) << QByteArray("1");
        QTest::newRow("32 serial") << Packed<TDeviceCmd_32_S>([](auto &c) { c.Serial = "1234567890"; })
                                   << QByteArray("0\x3C\x52" "567890");
        // Only ten characters are taken, so the tail "GH" of "0099ABCDEFGH" appears nowhere in the
        // payload.
        QTest::newRow("32 long serial keeps 10 characters")
            << Packed<TDeviceCmd_32_S>([](auto &c) { c.Serial = "0099ABCDEFGH"; }) << QByteArray("0\x30\x93" "ABCDEF");

        QTest::newRow("33 project name") << Packed<TDeviceCmd_33_S>([](auto &c) {
            c.FrameType = '0', c.ProjectName = "ABC", c.DeviceName = "x";
        }) << Hex("3030414243");
        QTest::newRow("33 device name in the code page")
            << Packed<TDeviceCmd_33_S>([](auto &c) { c.FrameType = '1', c.DeviceName = QString::fromUtf8("Bl\u00E9"); })
            << QByteArray("01Bl\xE9");
        QTest::newRow("33 button map") << Packed<TDeviceCmd_33_S>([](auto &c) {
            c.FrameType = '2', c.MapType = "12", c.MapStr = "map";
        }) << QByteArray("0212########map");
        // NameStr is copied as it is, zero bytes included; both arrays get explicit lengths,
        // because a literal alone would end at its first zero.
        QTest::newRow("33 name-list record sent raw") << Packed<TDeviceCmd_33_S>([](auto &c) {
            c.ParamVer = '1', c.FrameType = '3', c.NameListAddr = 12, c.NameStr = QByteArray("0\x00" "1\x00", 4);
        }) << QByteArray("13\x30\x42" "0\x00" "1\x00", 8);

        QTest::newRow("34 read type") << Packed<TDeviceCmd_34_S>([](auto &c) { c.ReadType = '4'; }) << QByteArray("04");
        QTest::newRow("35") << PackedFresh<TDeviceCmd_35_S>() << QByteArray("0");
        // The device-name frame leaves ReadIndex out, while the name-list frame in the next row
        // carries it.
        QTest::newRow("36 device name ignores the index")
            << Packed<TDeviceCmd_36_S>([](auto &c) { c.FrameType = '1', c.ReadIndex = 55; }) << Hex("3031A1A1");
        QTest::newRow("36 name-list entry 7")
            << Packed<TDeviceCmd_36_S>([](auto &c) { c.FrameType = '3', c.ReadIndex = 7; }) << Hex("30333037");

        QTest::newRow("82 two items") << Packed<TDeviceCmd_82_S>([](auto &c) {
            c.StartPos = 12;
            c.AddItem("123", "0A");
            c.AddItem("87654321", "FF");
        }) << QByteArray("0\x30\x42\x32" "     1230\x3A\xFF" "876543210\x2F\xFF");
        QTest::newRow("83") << Packed<TDeviceCmd_83_S>([](auto &c) { c.StartPos = 2000; }) << Hex("305030");
        QTest::newRow("84") << PackedFresh<TDeviceCmd_84_S>() << QByteArray("0");
        QTest::newRow("85") << PackedFresh<TDeviceCmd_85_S>() << QByteArray("0");

        QTest::newRow("90") << PackedFresh<TDeviceCmd_90_S>() << QByteArray("0");
        QTest::newRow("92") << PackedFresh<TDeviceCmd_92_S>() << QByteArray("0");
        // Commands 93 and 94 pack to an empty payload, without even the version character.
        QTest::newRow("93 empty") << Packed<TDeviceCmd_93_S>([](auto &c) { c.ParamVer = '1'; }) << QByteArray();
        QTest::newRow("94 empty") << PackedFresh<TDeviceCmd_94_S>() << QByteArray();
        QTest::newRow("95 address 0") << Packed<TDeviceCmd_95_S>([](auto &c) { c.FDAddr = 0; }) << Hex("3030");
        QTest::newRow("96") << PackedFresh<TDeviceCmd_96_S>() << QByteArray("0");
        QTest::newRow("97 address 31") << Packed<TDeviceCmd_97_S>([](auto &c) { c.FDAddr = 31; }) << Hex("304F");

        QTest::newRow("C0") << PackedFresh<TDeviceCmd_C0_S>() << QByteArray("0");
        QTest::newRow("C1 frame 66") << Packed<TDeviceCmd_C1_S>([](auto &c) { c.FrameNo = 66; }) << QByteArray("0r");
        QTest::newRow("C2") << PackedFresh<TDeviceCmd_C2_S>() << QByteArray("0");
        QTest::newRow("C3 two cards") << Packed<TDeviceCmd_C3_S>([](auto &c) {
            c.AddCard("12345678");
            c.AddCard("1");
        }) << Hex("3032426486A830303031");
        QTest::newRow("C4 room 32 travels as 0")
            << Packed<TDeviceCmd_C4_S>([](auto &c) { c.AddCard("00000001", "32"); }) << Hex("3031303030313030");
        QTest::newRow("C4 room 0 travels as 0x99")
            << Packed<TDeviceCmd_C4_S>([](auto &c) { c.AddCard("00000001", "0"); }) << Hex("30313030303130C9");
        QTest::newRow("C4 room 05") << Packed<TDeviceCmd_C4_S>([](auto &c) { c.AddCard("00000001", "05"); })
                                    << Hex("3031303030313035");
        // AddCard also accepts the card and the room as one braced argument.
        QTest::newRow("C4 room 300") << Packed<TDeviceCmd_C4_S>([](auto &c) { c.AddCard({"99999999", "300"}); })
                                     << Hex("3031C9C9C9C9315C");
        QTest::newRow("C5 add master card")
            << Packed<TDeviceCmd_C5_S>([](auto &c) { c.MCard_Add = "12345678"; }) << Hex("30426486A8");
        QTest::newRow("C6 no master card")
            << Packed<TDeviceCmd_C6_S>([](auto &c) { c.MCard_Del = "00000000"; }) << Hex("3030303030");
        QTest::newRow("C7 two cards") << Packed<TDeviceCmd_C7_S>([](auto &c) {
            c.AddCard("12345678", "01");
            c.AddCard("2", "32");
        }) << Hex("3032426486A83031303030323030");
        QTest::newRow("C8") << PackedFresh<TDeviceCmd_C8_S>() << QByteArray("0");
        QTest::newRow("C9") << PackedFresh<TDeviceCmd_C9_S>() << QByteArray("0");
    }
    void payloads()
    {
        QFETCH(PayloadOf, payload);
        QFETCH(QByteArray, expected);
        QCOMPARE(payload().toHex(' '), expected.toHex(' '));
    }

    void nameTextPadsTheButtonMapWhateverTheFrameType()
    {
        // DoPacking fills a MapType left at its default with ten '#', even for frame '0', which
        // sends no map; a MapType longer than ten is left in the field untouched. The "33 button
        // map" row shows "12" packed as "12" followed by eight '#'.
        TDeviceCmd_33_S cmd;
        cmd.FrameType = '0';
        cmd.ProjectName = "ABC";
        cmd.DoPacking();
        QCOMPARE(cmd.MapType, QString("##########"));
        cmd.MapType = "ABCDEFGHIJKL";
        cmd.DoPacking();
        QCOMPARE(cmd.MapType, QString("ABCDEFGHIJKL"));
    }

    void advancedParameters_data()
    {
        QTest::addColumn<char>("paramVer");
        QTest::addColumn<QByteArray>("expected");
        // The part both versions share. The versions differ only in the leading ParamVer character
        // and, for version 1, a trailing language character taken from Language = 2.
        const QByteArray common = Hex("A131A1A1333F30313032A1") + Hex("453644393530") + "1234" + "22232222" + "1" + "5678";
        QTest::newRow("version 0 has no language") << '0' << QByteArray("0" + common);
        QTest::newRow("version 1 adds the language") << '1' << QByteArray("1" + common + "2");
    }
    void advancedParameters()
    {
        QFETCH(char, paramVer);
        QFETCH(QByteArray, expected);
        TDeviceCmd_40_S cmd;
        cmd.ParamVer = paramVer;
        cmd.DoorplateMode = 1, cmd.ToneSelect = 3, cmd.ToneVolume = 15, cmd.DateMode = 0, cmd.TimeMode = 1;
        cmd.RZ_DCC = 0, cmd.WorkingMode = 2, cmd.RoomTableMode = 1, cmd.Language = 2;
        cmd.UnlockCode1 = "1234", cmd.UnlockCode2 = "5678", cmd.InputMode = "22232222", cmd.MRAddr = "07";
        // A Sunday, 09:05:59 on 14 June 2015: the seconds are not sent.
        cmd.PackAt(QDateTime(QDate(2015, 6, 14), QTime(9, 5, 59)));
        QCOMPARE(cmd.CmdData.toHex(' '), expected.toHex(' '));
        // The time field starts at byte 12: one version byte plus the eleven leading bytes of
        // common.
        QCOMPARE(cmd.CmdData.mid(12, 6), Hex("453644393530"));
    }

    void advancedParametersTakeTheClockWhenPacked()
    {
        TDeviceCmd_40_S cmd;
        const QDateTime before = QDateTime::currentDateTime();
        cmd.DoPacking();
        const QDateTime after = QDateTime::currentDateTime();
        // The clock read by DoPacking lies between before and after. If the minute changes in
        // between, the five bytes from offset 12 match only one of the two, so either match
        // passes.
        const QByteArray clock = cmd.CmdData.mid(12, 5);
        TDeviceCmd_40_S early, late;
        early.PackAt(before);
        late.PackAt(after);
        QVERIFY(clock == early.CmdData.mid(12, 5) || clock == late.CmdData.mid(12, 5));
    }

    void commandsTakeAtMost21Cards()
    {
        TDeviceCmd_C4_S batch;
        TDeviceCmd_C3_S del;
        // 25 cards are added to each command, but each keeps only 21.
        for (int i = 0; i < 25; ++i) {
            batch.AddCard(QString::number(1000 + i), "01");
            del.AddCard(QString::number(1000 + i));
        }
        QCOMPARE(batch.CardCount, 21);
        QCOMPARE(del.CardCount, 21);
        batch.DoPacking();
        del.DoPacking();
        // Two leading bytes plus six bytes per card for C4 (card and room) and four per card for
        // C3; the second byte is 0x30 plus the count, which is 0x45 for 21.
        QCOMPARE(batch.CmdData.size(), 2 + 21 * 6);
        QCOMPARE(batch.CmdData.at(1), char(0x30 + 21));
        // The last card kept is 1000 + 20 = 1020, packed into four bytes and followed by its room.
        QCOMPARE(batch.CmdData.right(6), IntToPackedDigits(1020, 4) + Hex("3031"));
        QCOMPARE(del.CmdData.size(), 2 + 21 * 4);
        // A count set by hand beyond the array is clamped, never read past it.
        batch.CardCount = 40;
        batch.DoPacking();
        QCOMPARE(batch.CmdData.size(), 2 + 21 * 6);
    }

    void packingRejectsWhatHasNoWireForm_data()
    {
        // Each value has no wire form, so packing must throw EConvertError. The cases are: a
        // serial shorter than four characters or with a letter in its first four, a negative
        // timing, a master card of nine digits or empty, a card or room that is not an unsigned
        // number, a room above 65535, and a room address for command 82 that is empty or not hex.
        QTest::addColumn<PayloadOf>("payload");
        QTest::newRow("32 serial shorter than 4") << Packed<TDeviceCmd_32_S>([](auto &c) { c.Serial = "123"; });
        QTest::newRow("32 letter in the first four") << Packed<TDeviceCmd_32_S>([](auto &c) { c.Serial = "12a4567890"; });
        QTest::newRow("30 negative timing") << Packed<TDeviceCmd_30_S>([](auto &c) { c.MonTime = -1; });
        QTest::newRow("C5 nine digits") << Packed<TDeviceCmd_C5_S>([](auto &c) { c.MCard_Add = "123456789"; });
        QTest::newRow("C5 empty card") << PackedFresh<TDeviceCmd_C5_S>();
        QTest::newRow("C6 not a number") << Packed<TDeviceCmd_C6_S>([](auto &c) { c.MCard_Del = "12A"; });
        QTest::newRow("C3 signed card") << Packed<TDeviceCmd_C3_S>([](auto &c) { c.AddCard("-5"); });
        QTest::newRow("C4 room not a number") << Packed<TDeviceCmd_C4_S>([](auto &c) { c.AddCard("1", "x1"); });
        QTest::newRow("C7 room beyond 16 bits") << Packed<TDeviceCmd_C7_S>([](auto &c) { c.AddCard("1", "70000"); });
        QTest::newRow("82 room address not hex") << Packed<TDeviceCmd_82_S>([](auto &c) { c.AddItem("1", "G1"); });
        QTest::newRow("82 empty room address") << Packed<TDeviceCmd_82_S>([](auto &c) { c.AddItem("1", ""); });
    }
    void packingRejectsWhatHasNoWireForm()
    {
        QFETCH(PayloadOf, payload);
        // Because Packed builds the command only when it is called, the exception is raised inside
        // this check.
        QVERIFY_THROWS_EXCEPTION(EConvertError, payload());
    }
};

QTEST_GUILESS_MAIN(TestDeviceCmdPacking)
#include "tst_devicecmdpacking.moc"
