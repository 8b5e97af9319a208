#include "protocol/devicecmdmanager.h"
#include "protocol/devicecmds.h"

#include <QSet>
#include <QTest>

class TestDeviceCmdRegistry : public QObject
{
    Q_OBJECT
private slots:
    void holdsEveryClassInProtocolOrder()
    {
        const QStringList expected = {
            "S30", "S31", "R31", "S32", "S33", "S34", "R34", "S35", "S36", "R36", "S37", "R37", "S38", "S39",
            "R39", "S40", "S82", "S83", "R83", "S84", "R84", "S85", "S90", "R91", "S92", "S93", "S94", "S95",
            "R95", "S96", "R96", "S97", "R97", "SC0", "RC0", "SC1", "RC1", "SC2", "RC2", "SC3", "RC3", "SC4",
            "RC4", "SC5", "RC5", "SC6", "RC6", "SC7", "RC7", "SC8", "RC8", "SC9", "RC9"};
        const auto &entries = DeviceCmdManager().Entries();
        QStringList keys;
        for (const auto &[key, cmdClass] : entries) {
            keys << key;
            // Each entry's factory builds an object of that class, which finds its own code.
            const auto cmd = cmdClass->Create();
            QCOMPARE(cmd->CmdClass(), cmdClass);
            QCOMPARE(cmd->CmdCode, quint8(key.mid(1).toUInt(nullptr, 16)));
        }
        QCOMPARE(keys, expected);
        QCOMPARE(int(entries.size()), 53);
        // Every class is registered once: no two entries share a class.
        QSet<TDeviceCmdClass> classes;
        for (const auto &entry : entries)
            classes.insert(entry.second);
        QCOMPARE(classes.size(), 53);
    }

    void lookups()
    {
        const TDeviceCmdManager &manager = DeviceCmdManager();
        QCOMPARE(manager.GetCmdClassCode(CmdClassOf<TDeviceCmd_C9_S>()), quint8(0xC9));
        QCOMPARE(manager.GetCmdClass("R", 0xC9), CmdClassOf<TDeviceCmd_C9_R>());
        QCOMPARE(manager.GetCmdClass("R", 0x30), nullptr);
        QCOMPARE(manager.GetCmdClass("S", 0x91), nullptr);
        QCOMPARE(manager.GetCmdClass("R", 0x91), CmdClassOf<TDeviceCmd_91_R>());
        QCOMPARE(manager.GetCmdClassCode(CmdClassOf<TDeviceCmd_Ret>()), quint8(0));
        QCOMPARE(TDeviceCmd_Ret().CmdCode, quint8(0));
    }

    void freshCommandDefaults()
    {
        TDeviceCmd_31_S cmd;
        QCOMPARE(cmd.CmdCode, quint8(0x31));
        QCOMPARE(cmd.TimeOutLen, 2000);
        QCOMPARE(cmd.WantReturnData, false);
        QCOMPARE(cmd.ParamVer, '0');
        QVERIFY(cmd.CmdData.isEmpty());

        TDeviceCmd_37_S model;
        model.DoPacking();
        QCOMPARE(model.CmdData, QByteArray("0"));
    }

    void successCodeReplies_data()
    {
        QTest::addColumn<int>("code");
        for (int code : {0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC9})
            QTest::newRow(QByteArray::number(code, 16).constData()) << code;
    }
    void successCodeReplies()
    {
        QFETCH(int, code);
        const auto reply = DeviceCmdManager().CreateReplyCmd(quint8(code), "01");
        const auto *ret = dynamic_cast<const TDeviceCmd_Ret *>(reply.get());
        QVERIFY(ret);
        QCOMPARE(ret->CmdCode, quint8(code));
        QCOMPARE(ret->ParamVer, '0');
        QCOMPARE(ret->SuccCode, '1');
        QVERIFY(!DeviceCmdManager().CreateReplyCmd(quint8(code), "0"));
    }

    void plainSuccessCodeReply()
    {
        TDeviceCmd_Ret ret;
        ret.CmdData = "01";
        ret.DoParse();
        QCOMPARE(ret.ParamVer, '0');
        QCOMPARE(ret.SuccCode, '1');
    }

    void unregisteredReplyCodeGivesNoObject()
    {
        QVERIFY(!DeviceCmdManager().CreateReplyCmd(0x30, "0"));
        QVERIFY(!DeviceCmdManager().CreateReplyCmd(0x99, "01"));
    }
};

QTEST_GUILESS_MAIN(TestDeviceCmdRegistry)
#include "tst_devicecmdregistry.moc"
