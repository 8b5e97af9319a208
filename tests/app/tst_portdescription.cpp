#include "settings/portdescription.h"
#include "settings/settings.h"
#include "bus/serialbusport.h"
#include "bus/rs485commthread.h"
#include "doorstationsim.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

class TestPortDescription : public QObject
{
    Q_OBJECT

    TTestFolder FFolder;
    TDoorStationSim FSim;

    QString Ports() const { return FFolder.FilePath("ports"); }
    QString Link(int number) const { return FFolder.FilePath(QStringLiteral("ports/COM%1").arg(number)); }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        QVERIFY(QDir(FFolder.Path()).mkdir("ports"));
    }

    void cleanup()
    {
        FSim.Stop();
        ResetTextsToEnglish();
    }

    void tellsWhereAPortLeadsAndWhetherItOpens()
    {
        QVERIFY2(FSim.Start(Link(1)), qPrintable(FSim.ErrorString()));
        QCOMPARE(DescribeComPort(1, Ports(), nullptr),
                 QStringLiteral("COM1 is ports/COM1 \u2192 %1: available.").arg(FSim.SlavePath()));

        // Another program holds it.
        TSerialBusPort holder;
        holder.SetBaud(BusBaudRate);
        QVERIFY(holder.OpenDevice(Link(1)));
        QVERIFY2(DescribeComPort(1, Ports(), nullptr).endsWith(QStringLiteral(": busy: another program is using it.")),
                 qPrintable(DescribeComPort(1, Ports(), nullptr)));
        holder.Close();

        QVERIFY(QFile::link(FFolder.FilePath("gone"), Link(2)));
        QCOMPARE(DescribeComPort(2, Ports(), nullptr),
                 QStringLiteral("COM2 is ports/COM2 \u2192 %1: not present.").arg(FFolder.FilePath("gone")));
    }

    void tellsThatThePermissionIsMissing()
    {
        if (::geteuid() == 0)
            QSKIP("root opens every device");
        WriteTestFile(FFolder.FilePath("locked"), {});
        QVERIFY(QFile::setPermissions(FFolder.FilePath("locked"), QFile::ReadOwner));
        QVERIFY(QFile::link(FFolder.FilePath("locked"), Link(3)));
        QVERIFY(DescribeComPort(3, Ports(), nullptr).contains(QStringLiteral("dialout group")));
    }

    void tellsThatNoSuchPortExists()
    {
        if (ResolveComPort(12, Ports()).Source != TComPortSource::None)
            QSKIP("this computer has twelve serial ports");
        QVERIFY(DescribeComPort(12, Ports(), nullptr)
                    .startsWith(QStringLiteral("COM12: no such port here.")));
    }

    // The words come from the loaded language; the target and the port number are only
    // filled in.
    void speaksTheLoadedLanguage()
    {
        QVERIFY(LoadLanguageFile(QStringLiteral(VQL_SOURCE_DIR "/lang/Language.DEU")));
        LoadLanguageTexts();
        QVERIFY2(FSim.Start(Link(1)), qPrintable(FSim.ErrorString()));
        QCOMPARE(DescribeComPort(1, Ports(), nullptr),
                 QStringLiteral("COM1 (ports/COM1 \u2192 %1): verf\u00fcgbar.").arg(FSim.SlavePath()));
        QVERIFY(QFile::link(FFolder.FilePath("gone%1"), Link(2)));
        QCOMPARE(DescribeComPort(2, Ports(), nullptr),
                 QStringLiteral("COM2 (ports/COM2 \u2192 %1): nicht vorhanden.").arg(FFolder.FilePath("gone%1")));
        if (ResolveComPort(12, Ports()).Source == TComPortSource::None)
            QVERIFY(DescribeComPort(12, Ports(), nullptr).startsWith(QStringLiteral("COM12: Diesen Anschluss")));
    }

    void asksTheBusThreadAboutItsOwnPort()
    {
        QVERIFY2(FSim.Start(Link(1)), qPrintable(FSim.ErrorString()));
        TRS485CommThread thread(Ports(), std::make_shared<TBusChannel>());
        thread.SetComPort(1);
        thread.SetBaud(BusBaudRate);
        thread.start();
        QTRY_VERIFY(thread.Connected());
        QVERIFY2(DescribeComPort(1, Ports(), &thread).endsWith(QStringLiteral(": in use by this program.")),
                 qPrintable(DescribeComPort(1, Ports(), &thread)));
        // Another number is looked at on its own.
        QVERIFY(DescribeComPort(2, Ports(), &thread).startsWith(QStringLiteral("COM2")));
        thread.Terminate();
    }
};

QTEST_MAIN(TestPortDescription)
#include "tst_portdescription.moc"
