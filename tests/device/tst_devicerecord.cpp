/*
 * Checks the TDevice_VQL27X record: the values a new record starts with, what Init clears, and how
 * SetNameList takes over a list. In the Init test, Model, CardCount, HaveAccess, MCard_Add,
 * MCard_Del and DataChanged keep their values while every other field returns to its default. That
 * outcome is compared against a fresh record through operator==. SetNameList empties the list it
 * is handed, and passing the record's own list keeps it intact.
 */
#include "device/devicedata.h"

#include <QTest>

// Registered so TNameList can be a QFETCH column.
Q_DECLARE_METATYPE(TNameList)

namespace {
// Every field of entry i is derived from i, so entries differ from one another and a lost or
// reordered entry changes the comparison.
TNameList Entries(int count)
{
    TNameList entries;
    for (int i = 1; i <= count; ++i)
        entries.push_back({QStringLiteral("Owner %1").arg(i), i, QString::number(100 + i), i % 3, i % 9, QString::number(i)});
    return entries;
}
}

class TestDeviceRecord : public QObject
{
    Q_OBJECT

private slots:
    void newRecordHoldsTheDefaults()
    {
        const TDevice_VQL27X device;
        // A voltage of -1 is the starting value of both voltage fields of a new record.
        QCOMPARE(device.WorkVoltage, -1.0L);
        QCOMPARE(device.StandbyVoltage, -1.0L);
        QCOMPARE(device.MonTime, 30);
        QCOMPARE(device.CamSwitchTime, 40);
        QCOMPARE(device.ToneVolume, 8);
        QCOMPARE(device.ToneSelect, 3);
        QCOMPARE(device.MRAddr, QByteArray("00"));
        QCOMPARE(device.InputMode, QByteArray("22232222"));
        QVERIFY(device.NameList.empty());
        QCOMPARE(device.CardCount, 0);
        QVERIFY(!device.HaveAccess);
        QVERIFY(!device.DataChanged);
    }

    void initResetsAllButTheFiveDeviceFields()
    {
        TDevice_VQL27X device;
        device.MonTime = 99;
        device.CamSwitchTime = 1;
        device.ProjectName = "Park";
        device.DeviceName = "Block A";
        device.TalkTime = 120;
        device.SoftVersion = "V2";
        device.Serial = "S1";
        device.DeviceFile = "/tmp/a.ddx";
        device.StandbyVoltage = 12.5L;
        device.WorkingMode = 4;
        device.Unlockcode1 = "1234";
        device.Unlockcode2 = "5678";
        device.MRAddr = "07";
        device.InputMode = "11111111";
        device.UnLockCount = 17;
        device.NameList = Entries(30);
        device.Model = "VQL27X";
        device.CardCount = 12;
        device.HaveAccess = true;
        device.MCard_Add = "12345678";
        device.MCard_Del = "87654321";
        device.DataChanged = true;

        device.Init();

        // A default record plus the fields Init keeps is the whole expected state, so any other
        // field Init failed to reset makes the comparison fail.
        TDevice_VQL27X expected;
        expected.Model = "VQL27X";
        expected.CardCount = 12;
        expected.HaveAccess = true;
        expected.MCard_Add = "12345678";
        expected.MCard_Del = "87654321";
        expected.DataChanged = true;
        QVERIFY(device == expected);
        // The name list and unlock codes are also checked on their own, beside the whole-record
        // comparison.
        QVERIFY(device.NameList.empty());
        QVERIFY(device.Unlockcode1.isEmpty() && device.Unlockcode2.isEmpty());
    }

    void setNameListTakesTheEntries_data()
    {
        QTest::addColumn<TNameList>("entries");
        QTest::newRow("empty list") << TNameList();
        QTest::newRow("three entries") << Entries(3);
    }
    void setNameListTakesTheEntries()
    {
        QFETCH(TNameList, entries);
        TDevice_VQL27X device;
        // Five entries are put in first so the test shows they are replaced, not appended to.
        device.NameList = Entries(5);
        TNameList handedOver = entries;
        device.SetNameList(handedOver);
        QVERIFY(device.NameList == entries);
        // The list handed over is left empty: SetNameList takes the entries rather than copying
        // them.
        QVERIFY(handedOver.empty());

        // Passing the record's own list must not clear or duplicate it.
        device.SetNameList(device.NameList);
        QVERIFY(device.NameList == entries);
    }
};

QTEST_GUILESS_MAIN(TestDeviceRecord)
#include "tst_devicerecord.moc"
