#include "core/ansicodepage.h"
#include "protocol/devicecmdmanager.h"
#include "protocol/devicecmds.h"
#include "protocol/encodings.h"

#include <QTest>

namespace {
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// The reply the registry builds for T's code from payload, or none.
template <class T>
std::unique_ptr<T> Reply(const QByteArray &payload)
{
    const quint8 code = DeviceCmdManager().GetCmdClassCode(CmdClassOf<T>());
    return DowncastReply<T>(DeviceCmdManager().CreateReplyCmd(code, payload));
}

// A device-information reply: timings 30/40/120/3, options 1/0/1, padded texts, and the
// four voltage bytes given.
QByteArray InfoPayload(char paramVer, const QByteArray &voltageBytes)
{
    QByteArray p(1, paramVer);
    p += Hex("3060A1A13070315033313031");
    p += QByteArray(" V1.0          ", 15);
    p += QByteArray("2.05\0\0\0\0", 8);
    p += QByteArray("VQL27X    ", 10);
    p += QByteArray("SN000001", 8);
    return p + voltageBytes;
}

// An advanced-parameter reply with MR address byte addr and the three counters.
QByteArray AdvPayload(char addr, const QByteArray &counters)
{
    return QByteArray("0x1xx3?0110x") + addr + "2" + "1234" + "22232222" + "1" + "5678" + counters;
}

QByteArray CardEntry(const QByteArray &cardBytes, const QByteArray &roomBytes)
{
    return cardBytes + roomBytes;
}
}

class TestDeviceCmdReplies : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SetAnsiCodePage("windows-1252"); }
    void cleanupTestCase() { SetAnsiCodePage({}); }

    // --- device information and parameters ---

    void deviceInfo()
    {
        const auto r = Reply<TDeviceCmd_31_R>(InfoPayload('1', Hex("077F0000")));
        QVERIFY(r);
        QCOMPARE(r->ParamVer, '1');
        QCOMPARE(r->MonTime, 30);
        QCOMPARE(r->WaitTime, 40);
        QCOMPARE(r->TalkTime, 120);
        QCOMPARE(r->UnlockTime, 3);
        QCOMPARE(r->MonSpeak, 1);
        QCOMPARE(r->MonUnLock, 0);
        QCOMPARE(r->UnlockRelay, 1);
        QCOMPARE(r->HDVersion, QString("V1.0"));
        QCOMPARE(r->SoftVersion, QString("2.05"));
        QCOMPARE(r->Modal, QString("VQL27X"));
        QCOMPARE(r->Serial, QString());
    }

    void deviceInfoVoltages_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<double>("standby");
        QTest::addColumn<double>("work");
        QTest::newRow("standby 1023, work 0 kept") << InfoPayload('1', Hex("077F0000")) << 1023 * 57.0 / 2048 + 4.4 << 5.3;
        QTest::newRow("equal zero measurements") << InfoPayload('1', Hex("00000000")) << 4.4 << 3.9;
        QTest::newRow("high bits ignored") << InfoPayload('1', Hex("F8808080")) << 4.4 << 3.9;
        QTest::newRow("version 1, 57 bytes") << InfoPayload('1', Hex("077F00")) << -1.0 << -1.0;
        QTest::newRow("version 0") << InfoPayload('0', Hex("077F0000")) << -1.0 << -1.0;
        QTest::newRow("version 2") << InfoPayload('2', Hex("077F0000")) << -1.0 << -1.0;
    }
    void deviceInfoVoltages()
    {
        QFETCH(QByteArray, payload);
        QFETCH(double, standby);
        QFETCH(double, work);
        const auto r = Reply<TDeviceCmd_31_R>(payload);
        QVERIFY(r);
        QCOMPARE(r->StandbyVoltage, standby);
        QCOMPARE(r->WorkVoltage, work);
    }

    void deviceInfoKeepsWhatItParsed()
    {
        // Cut inside the hardware version: timings and options stay, texts stay empty.
        auto r = Reply<TDeviceCmd_31_R>(InfoPayload('1', Hex("077F0000")).left(20));
        QVERIFY(r);
        QCOMPARE(r->ParamVer, '1');
        QCOMPARE(r->UnlockRelay, 1);
        QCOMPARE(r->HDVersion, QString());
        QCOMPARE(r->StandbyVoltage, -1.0);

        // A wait time that is not packed digits stops the parsing there.
        QByteArray broken = InfoPayload('0', {});
        broken[5] = '\x3A';
        r = Reply<TDeviceCmd_31_R>(broken);
        QVERIFY(r);
        QCOMPARE(r->MonTime, 30);
        QCOMPARE(r->WaitTime, 0);
        QCOMPARE(r->TalkTime, 0);
        QCOMPARE(r->Modal, QString());

        r = Reply<TDeviceCmd_31_R>({});
        QVERIFY(r);
        QCOMPARE(r->ParamVer, '0');
        QCOMPARE(r->WorkVoltage, -1.0);
    }

    void deviceModel()
    {
        const auto r = Reply<TDeviceCmd_37_R>(QByteArray("1VQL27XA   "));
        QVERIFY(r);
        QCOMPARE(r->ParamVer, '1');
        QCOMPARE(r->Modal, QString("VQL27XA"));
        QVERIFY(!Reply<TDeviceCmd_37_R>("0VQL27X"));
        // A model running on past its ten characters is refused, not cut to look right.
        QVERIFY(!Reply<TDeviceCmd_37_R>("0VQL27X    " "VQL27X-OTHER"));
    }

    void advancedParameters()
    {
        const auto r = Reply<TDeviceCmd_39_R>(AdvPayload('4', "001200100007"));
        QVERIFY(r);
        QCOMPARE(r->DoorplateMode, 1);
        QCOMPARE(r->ToneSelect, 3);
        QCOMPARE(r->ToneVolume, 15);
        QCOMPARE(r->DateMode, 0);
        QCOMPARE(r->TimeMode, 1);
        QCOMPARE(r->RZ_DCC, 1);
        QCOMPARE(r->WorkingMode, 0);
        QCOMPARE(r->MRAddr, QByteArray("00"));
        QCOMPARE(r->Language, 2);
        QCOMPARE(r->Unlockcode1, QByteArray("1234"));
        QCOMPARE(r->InputMode, QByteArray("22232222"));
        QCOMPARE(r->RoomTableMode, 1);
        QCOMPARE(r->Unlockcode2, QByteArray("5678"));
        QCOMPARE(r->TotalCallCount, 12);
        QCOMPARE(r->SuccCallCount, 10);
        QCOMPARE(r->UnLockCount, 7);
    }

    void advancedParametersAddress_data()
    {
        QTest::addColumn<char>("addr");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("4 means 00") << '4' << QByteArray("00");
        QTest::newRow("2") << '2' << QByteArray("02");
        QTest::newRow("0") << '0' << QByteArray("00");
        QTest::newRow("3") << '3' << QByteArray("03");
        QTest::newRow("two digits") << 'F' << QByteArray("22");
    }
    void advancedParametersAddress()
    {
        QFETCH(char, addr);
        QFETCH(QByteArray, expected);
        const auto r = Reply<TDeviceCmd_39_R>(AdvPayload(addr, "000000000000"));
        QVERIFY(r);
        QCOMPARE(r->MRAddr, expected);
    }

    void advancedParametersFail_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("letter in a counter") << AdvPayload('4', "00A200100007");
        QTest::newRow("blank in a counter") << AdvPayload('4', "0012 0100007");
        QTest::newRow("sign in a counter") << AdvPayload('4', "00120010-007");
        QTest::newRow("42 bytes") << AdvPayload('4', "00120010000");
    }
    void advancedParametersFail()
    {
        QFETCH(QByteArray, payload);
        QVERIFY(!Reply<TDeviceCmd_39_R>(payload));
    }

    // --- lists, name list and call table ---

    void listCounts()
    {
        auto count = Reply<TDeviceCmd_34_R>(Hex("3033 3042"));
        QVERIFY(count);
        QCOMPARE(count->RetCount, 12);
        QVERIFY(!Reply<TDeviceCmd_34_R>(Hex("3033303C")));
        QVERIFY(!Reply<TDeviceCmd_34_R>(Hex("303330")));

        auto table = Reply<TDeviceCmd_84_R>(Hex("305030"));
        QVERIFY(table);
        QCOMPARE(table->TableCount, 2000);
        QVERIFY(!Reply<TDeviceCmd_84_R>(Hex("30C0")));
    }

    void listTexts()
    {
        auto r = Reply<TDeviceCmd_36_R>(QByteArray("00 Tower A "));
        QVERIFY(r);
        QCOMPARE(r->FrameType, '0');
        QCOMPARE(r->ProjectName, QString(" Tower A "));

        r = Reply<TDeviceCmd_36_R>(QByteArray("01Bl\xE9"));
        QVERIFY(r);
        QCOMPARE(r->DeviceName, QString::fromUtf8("Bl\u00E9"));
        QCOMPARE(r->ProjectName, QString());

        const QByteArray record("0\x00" "0\x00" "5\x00 \xFF", 8);
        r = Reply<TDeviceCmd_36_R>(QByteArray("13\x30\x42") + record);
        QVERIFY(r);
        QCOMPARE(r->ParamVer, '1');
        QCOMPARE(r->NameListAddr, quint8(12));
        QCOMPARE(r->NameStr, record);

        r = Reply<TDeviceCmd_36_R>(Hex("30333286"));
        QVERIFY(r);
        QCOMPARE(r->NameListAddr, quint8(0)); // 256 kept in 8 bits
        QCOMPARE(r->NameStr, QByteArray());

        r = Reply<TDeviceCmd_36_R>(QByteArray("04\x30\x33") + "  Ding Dong     " + "xx");
        QVERIFY(r);
        QCOMPARE(r->Tone, 3);
        QCOMPARE(r->RetStr, QString("Ding Dong"));

        r = Reply<TDeviceCmd_36_R>(QByteArray("05\x30\x31") + "English         ");
        QVERIFY(r);
        QCOMPARE(r->Language, 1);
        QCOMPARE(r->RetStr, QString("English"));

        r = Reply<TDeviceCmd_36_R>(QByteArray("09\x30\x31whatever"));
        QVERIFY(r);
        QCOMPARE(r->FrameType, '9');
        QCOMPARE(r->RetStr, QString());
    }

    void listTextsFail_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("no frame type") << QByteArray("0");
        QTest::newRow("name list without address") << QByteArray("03\x30");
        QTest::newRow("address not packed digits") << QByteArray("03\x3A\x30name");
        QTest::newRow("tone text short") << QByteArray("04\x30\x33" "Ding");
    }
    void listTextsFail()
    {
        QFETCH(QByteArray, payload);
        QVERIFY(!Reply<TDeviceCmd_36_R>(payload));
    }

    void callTableItem()
    {
        const TCallTableItem item("123", "0A");
        const QByteArray pack = item.GetPack();
        QCOMPARE(pack, QByteArray("     1230\x3A\xFF"));
        TCallTableItem back;
        back.SetPack(pack);
        QCOMPARE(back.UserCode, QString("123"));
        QCOMPARE(back.RoomAddr, QString("0A"));
        const auto copy = back.Clone();
        QCOMPARE(copy->UserCode, QString("123"));
        QCOMPARE(copy->RoomAddr, QString("0A"));

        // A user code longer than 8 is not cut: it shifts the rest of the pack.
        QCOMPARE(TCallTableItem("123456789", "1").GetPack(), QByteArray("1234567890\x31\xFF"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, back.SetPack(pack.left(10)));
    }

    void callTableEntries()
    {
        const QByteArray a = TCallTableItem("11", "01").GetPack();
        const QByteArray b = TCallTableItem("22", "20").GetPack();

        auto r = Reply<TDeviceCmd_83_R>(QByteArray("0\x30\x31" "0"));
        QVERIFY(r);
        QCOMPARE(r->StartPos, 1);
        QCOMPARE(r->ItemCount(), 0);

        // Only entries whose 11 bytes all arrived are kept.
        r = Reply<TDeviceCmd_83_R>(QByteArray("0\x30\x35" "3") + a + b + b.left(10));
        QVERIFY(r);
        QCOMPARE(r->StartPos, 5);
        QCOMPARE(r->ItemCount(), 2);
        QCOMPARE(r->Items[0].UserCode, QString("11"));
        QCOMPARE(r->Items[1].RoomAddr, QString("20"));

        r = Reply<TDeviceCmd_83_R>(QByteArray("0\x30\x31\x20") + a);
        QVERIFY(r);
        QCOMPARE(r->ItemCount(), 0);

        QVERIFY(!Reply<TDeviceCmd_83_R>(QByteArray("0\x3A\x31" "1") + a));
        QVERIFY(!Reply<TDeviceCmd_83_R>(QByteArray("0\x30\x31")));
    }

    // --- bus diagnostics and trace ---

    void monitorVoltages_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("addr");
        QTest::addColumn<bool>("online");
        QTest::addColumn<double>("standby");
        QTest::addColumn<double>("work");
        QTest::newRow("offline") << Hex("303580808080") << 5 << false << 0.0 << 0.0;
        QTest::newRow("standby 672, work 0") << Hex("303505200000") << 5 << true << 20.6 << 0.0;
        QTest::newRow("work above standby") << Hex("305005200520") << 32 << true << 20.6 << 20.1;
        QTest::newRow("work below standby") << Hex("3030077F0520") << 0 << true << 32.33 << 20.64;
    }
    void monitorVoltages()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, addr);
        QFETCH(bool, online);
        QFETCH(double, standby);
        QFETCH(double, work);
        const auto r = Reply<TDeviceCmd_97_R>(payload);
        QVERIFY(r);
        QCOMPARE(r->FDAddr, addr);
        QCOMPARE(r->Online, online);
        QCOMPARE(r->StandByVoltage, standby);
        QCOMPARE(r->WorkVoltage, work);
    }

    void monitorOnline()
    {
        auto r = Reply<TDeviceCmd_95_R>(Hex("303530"));
        QVERIFY(r);
        QCOMPARE(r->FDAddr, 5);
        QVERIFY(r->Online);
        r = Reply<TDeviceCmd_95_R>(Hex("303031"));
        QVERIFY(r);
        QVERIFY(!r->Online);
        QVERIFY(!Reply<TDeviceCmd_95_R>(Hex("3035")));
        QVERIFY(!Reply<TDeviceCmd_97_R>(Hex("3035808080")));

        const QByteArray states = QByteArray(32, '0') + "extra";
        auto all = Reply<TDeviceCmd_96_R>("1" + states);
        QVERIFY(all);
        QCOMPARE(all->FOnlines, QByteArray(32, '0'));
        all = Reply<TDeviceCmd_96_R>("0010");
        QVERIFY(all);
        QCOMPARE(all->FOnlines, QByteArray("010"));
        QVERIFY(!Reply<TDeviceCmd_96_R>({}));
    }

    void traceRecords_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("succ");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("data");
        QTest::newRow("no data bytes") << Hex("3031050131") << 0x31 << "05" << "01" << "31" << "";
        QTest::newRow("with data") << Hex("7FFF0A01C40203") << 0xFF << "0A" << "01" << "C4" << "0203";
        QTest::newRow("too short") << Hex("30310501") << 0 << "" << "" << "" << "";
        QTest::newRow("empty") << QByteArray() << 0 << "" << "" << "" << "";
    }
    void traceRecords()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, succ);
        QFETCH(QString, src);
        QFETCH(QString, dest);
        QFETCH(QString, code);
        QFETCH(QString, data);
        const auto r = Reply<TDeviceCmd_91_R>(payload);
        QVERIFY(r);
        QCOMPARE(r->TransSucc, succ);
        QCOMPARE(r->SrcAddr, src);
        QCOMPARE(r->DestAddr, dest);
        QCOMPARE(r->TransCode, code);
        QCOMPARE(r->TransData, data);
        QCOMPARE(r->ParamVer, '0'); // trace records leave it alone
        QVERIFY(r->CmdTime.isValid());
    }

    // --- access control ---

    void accessInfo()
    {
        auto r = Reply<TDeviceCmd_C0_R>(Hex("30313042 46A7A245 30303031"));
        QVERIFY(r);
        QVERIFY(r->HaveAccess);
        QCOMPARE(r->CardCount, 12);
        QCOMPARE(r->MCard_Add, QString("00000000"));
        QCOMPARE(r->MCard_Del, QString("00000001"));

        r = Reply<TDeviceCmd_C0_R>(Hex("3030C9C9 426486A8 3A303030"));
        QVERIFY(r);
        QVERIFY(!r->HaveAccess);
        QCOMPARE(r->CardCount, 9999);
        QCOMPARE(r->MCard_Add, QString("12345678"));
        QCOMPARE(r->MCard_Del, QString("0A000000")); // card texts never fail

        QVERIFY(!Reply<TDeviceCmd_C0_R>(Hex("3031303C 46A7A245 30303031")));
        QVERIFY(!Reply<TDeviceCmd_C0_R>(Hex("30313042 46A7A245 303030")));
    }

    void cardFrame()
    {
        QByteArray p("0x0");
        p += CardEntry(Hex("426486A8"), Hex("3035"));
        p += CardEntry(Hex("30303031"), Hex("3030"));
        p += CardEntry(Hex("30303032"), Hex("FFFF"));
        p += CardEntry(Hex("30303033"), Hex("FFFE"));
        p += CardEntry(Hex("46A7A245"), Hex("3031"));
        p += CardEntry(Hex("30303034"), Hex("30C9"));
        p += CardEntry(Hex("3A303030"), Hex("315C"));
        p += CardEntry(Hex("30303035"), Hex("FF30"));
        p += Hex("3030303630"); // a cut-off entry
        const auto r = Reply<TDeviceCmd_C1_R>(p);
        QVERIFY(r);
        QCOMPARE(r->FrameNo, 0);
        QCOMPARE(r->CardCount, 5);
        const QStringList cards(r->FCardNos.begin(), r->FCardNos.begin() + 5);
        const QStringList rooms(r->FRoomNos.begin(), r->FRoomNos.begin() + 5);
        QCOMPARE(cards, QStringList({"12345678", "00000001", "00000004", "0A000000", "00000005"}));
        QCOMPARE(rooms, QStringList({"05", "32", "00", "300", "52992"}));
        const std::vector<TCardEntry> entries = r->Cards();
        QCOMPARE(int(entries.size()), 5);
        QCOMPARE(entries[1].CardNo, QString("00000001"));
        QCOMPARE(entries[1].UserCode, QString("32"));
    }

    void cardFrameLimits_data()
    {
        QTest::addColumn<char>("frame");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("kept");
        QTest::newRow("frame 66 keeps 10 of 15") << 'r' << 15 << 10;
        QTest::newRow("frame 66 with 7") << 'r' << 7 << 7;
        QTest::newRow("frame 65 keeps 15") << 'q' << 15 << 15;
        QTest::newRow("at most 21 per object") << '5' << 25 << 21;
        QTest::newRow("header only") << '0' << 0 << 0;
    }
    void cardFrameLimits()
    {
        QFETCH(char, frame);
        QFETCH(int, entries);
        QFETCH(int, kept);
        QByteArray p = QByteArray("0x") + frame;
        for (int i = 0; i < entries; ++i)
            p += CardEntry(IntToPackedDigits(100 + i, 4), Hex("3031"));
        const auto r = Reply<TDeviceCmd_C1_R>(p);
        QVERIFY(r);
        QCOMPARE(r->FrameNo, frame - 0x30);
        QCOMPARE(r->CardCount, kept);
        if (kept > 0)
            QCOMPARE(r->FCardNos[kept - 1], IntToZeroStr(100 + kept - 1, 8));
        QVERIFY(!Reply<TDeviceCmd_C1_R>("0x"));
    }

    void lastScannedCard()
    {
        auto r = Reply<TDeviceCmd_C8_R>(Hex("3046A7A245"));
        QVERIFY(r);
        QCOMPARE(r->CardNo, QString());
        r = Reply<TDeviceCmd_C8_R>(Hex("30426486A8"));
        QVERIFY(r);
        QCOMPARE(r->CardNo, QString("12345678"));
        QVERIFY(!Reply<TDeviceCmd_C8_R>(Hex("30426486")));
    }
};

QTEST_GUILESS_MAIN(TestDeviceCmdReplies)
#include "tst_devicecmdreplies.moc"
