/*
 * Checks the sentences the program gives about a numbered COM port: where its link in a ports
 * folder leads, whether the device behind it opens, and the short status-bar text with its
 * tooltip. Each test gets a renewed temporary folder with an empty ports subfolder, and a
 * door-station simulator can be started on ports/COMn so that link leads to the simulator's
 * device. DescribeComPort takes the port number, the folder to look in and, optionally, the bus
 * thread that may already hold the port; SummarisePort turns a TPortStatus into status-bar text
 * and tooltip. cleanup undoes what single tests change (simulator, configuration home, application
 * path, language), so every test starts from English and the program's own folder.
 */
#include "settings/portdescription.h"
#include "settings/settings.h"
#include "core/apppath.h"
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
    // Door-station simulator; once started on a link, SlavePath() is the device that link leads to
    // in the expected texts.
    TDoorStationSim FSim;

    QString Ports() const { return FFolder.FilePath("ports"); }
    // The path DescribeComPort(number, Ports(), …) looks at for COM<number>.
    QString Link(int number) const { return FFolder.FilePath(QStringLiteral("ports/COM%1").arg(number)); }

private slots:
    void init()
    {
        QVERIFY(FFolder.Renew());
        QVERIFY(QDir(FFolder.Path()).mkdir("ports"));
    }

    void cleanup()
    {
        // Stopped after every test, including those that never start it.
        FSim.Stop();
        qunsetenv("XDG_CONFIG_HOME");
        SetAppPath(QCoreApplication::applicationDirPath());
        ResetTextsToEnglish();
    }

    void tellsWhereAPortLeadsAndWhetherItOpens()
    {
        QVERIFY2(FSim.Start(Link(1)), qPrintable(FSim.ErrorString()));
        // With nothing else holding it, the simulator's device opens; the text names the link
        // below the ports folder's parent and the device it leads to.
        QCOMPARE(DescribeComPort(1, Ports(), nullptr),
                 QStringLiteral("COM1 is ports/COM1 \u2192 %1: available.").arg(FSim.SlavePath()));

        // Another program holds it.
        TSerialBusPort holder;
        holder.SetBaud(BusBaudRate);
        // Holding the link open here makes DescribeComPort's own attempt to open it fail as busy.
        QVERIFY(holder.OpenDevice(Link(1)));
        QVERIFY2(DescribeComPort(1, Ports(), nullptr).endsWith(QStringLiteral(": busy: another program is using it.")),
                 qPrintable(DescribeComPort(1, Ports(), nullptr)));
        holder.Close();

        // A link whose target does not exist still names that target, and reports not present
        // rather than busy or a permission failure.
        QVERIFY(QFile::link(FFolder.FilePath("gone"), Link(2)));
        QCOMPARE(DescribeComPort(2, Ports(), nullptr),
                 QStringLiteral("COM2 is ports/COM2 \u2192 %1: not present.").arg(FFolder.FilePath("gone")));
    }

    void tellsThatThePermissionIsMissing()
    {
        // Root ignores the permission bits, so the open would succeed and no permission failure
        // would be seen.
        if (::geteuid() == 0)
            QSKIP("root opens every device");
        WriteTestFile(FFolder.FilePath("locked"), {});
        // Owner read only: an open that needs writing is refused, and the text points the user at
        // the dialout group.
        QVERIFY(QFile::setPermissions(FFolder.FilePath("locked"), QFile::ReadOwner));
        QVERIFY(QFile::link(FFolder.FilePath("locked"), Link(3)));
        QVERIFY(DescribeComPort(3, Ports(), nullptr).contains(QStringLiteral("dialout group")));
    }

    void tellsThatNoSuchPortExists()
    {
        // COM12 counts as absent only when the resolver finds no source for it; a machine with a
        // real COM12 would give another text.
        if (ResolveComPort(12, Ports()).Source != TComPortSource::None)
            QSKIP("this computer has twelve serial ports");
        QVERIFY(DescribeComPort(12, Ports(), nullptr)
                    .startsWith(QStringLiteral("COM12: no such port here.")));
    }

    // Installed, the program looks for its port links under the user's configuration folder,
    // not beside the program (/usr/bin): the message names the link where it would work.
    void aMissingPortNamesTheLinkWhereTheProgramLooks()
    {
        const QString bin = FFolder.FilePath("usr/bin/");
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(FFolder.FilePath("usr/share/vql27config")));
        // Puts the configuration home inside the test folder so PortsFolder() resolves under it;
        // cleanup unsets it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(FFolder.FilePath("config home")));
        // A program path ending in usr/bin, next to a usr/share/vql27config folder, is the
        // installed layout in which PortsFolder() leaves the program folder.
        SetAppPath(bin);
        const QString link = FFolder.FilePath("config home/vql27config/ports/COM12");
        QCOMPARE(PortsFolder() + "/COM12", link);
        if (ResolveComPort(12, PortsFolder()).Source != TComPortSource::None)
            QSKIP("this computer has twelve serial ports");
        const QString expected = "COM12: no such port here. Plug in a USB-RS485 adapter, or link " + link
                                 + " to a serial device.";
        QCOMPARE(DescribeComPort(12, PortsFolder(), nullptr), expected);
        TPortStatus status;
        status.Failure = TPortFailure::NoDevice;
        // For a NoDevice status the tooltip is the same full sentence DescribeComPort gives, hint
        // included.
        QCOMPARE(SummarisePort(12, status, false).ToolTip, expected);
    }

    // The words come from the loaded language; the target and the port number are only
    // filled in.
    void speaksTheLoadedLanguage()
    {
        // Language file from the source tree; LoadLanguageTexts makes its texts current, and
        // cleanup puts English back.
        QVERIFY(LoadLanguageFile(QStringLiteral(VQL_SOURCE_DIR "/lang/Language.DEU")));
        LoadLanguageTexts();
        QVERIFY2(FSim.Start(Link(1)), qPrintable(FSim.ErrorString()));
        QCOMPARE(DescribeComPort(1, Ports(), nullptr),
                 QStringLiteral("COM1 (ports/COM1 \u2192 %1): verf\u00fcgbar.").arg(FSim.SlavePath()));
        // The target holds %1 on purpose: it must come out literally, not be taken as a
        // placeholder when the translated sentence is filled in.
        QVERIFY(QFile::link(FFolder.FilePath("gone%1"), Link(2)));
        QCOMPARE(DescribeComPort(2, Ports(), nullptr),
                 QStringLiteral("COM2 (ports/COM2 \u2192 %1): nicht vorhanden.").arg(FFolder.FilePath("gone%1")));
        if (ResolveComPort(12, Ports()).Source == TComPortSource::None)
            QVERIFY(DescribeComPort(12, Ports(), nullptr).startsWith(QStringLiteral("COM12: Diesen Anschluss")));
    }

    // The status bar's words for each state of the bus thread's port; the tooltip tells
    // the whole story, as the settings dialog does.
    void summarisesThePortForTheStatusBar_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        const int link = int(TComPortSource::PortLink);
        const int system = int(TComPortSource::SystemPort);
        // A device of "sim" makes the test start the simulator and use Link(1) as the device name;
        // %1 in the expected texts is then the simulator's device.
        QTest::newRow("link, open") << "sim" << link << int(TPortFailure::None) << true << "COM1 \u2192 %1"
                                    << "COM1 is ports/COM1 \u2192 %1: in use by this program.";
        QTest::newRow("system port, open") << "/dev/ttyUSB0" << system << int(TPortFailure::None) << true
                                           << "COM1 \u2192 /dev/ttyUSB0" << "COM1 is /dev/ttyUSB0: in use by this program.";
        // No failure and no connection means nothing has been tried yet: just the port name, and
        // an empty tooltip.
        QTest::newRow("not tried yet") << "" << int(TComPortSource::None) << int(TPortFailure::None) << false << "COM1"
                                       << "";
        QTest::newRow("no such port") << "" << int(TComPortSource::None) << int(TPortFailure::NoDevice) << false
                                      << "COM1: not present" << "COM1: no such port here.";
        QTest::newRow("link to nothing") << "sim" << link << int(TPortFailure::NoDevice) << false << "COM1: not present"
                                         << "COM1 is ports/COM1 \u2192 %1: not present.";
        QTest::newRow("busy") << "/dev/ttyUSB0" << system << int(TPortFailure::Busy) << false << "COM1: busy"
                              << "COM1 is /dev/ttyUSB0: busy: another program is using it.";
        QTest::newRow("no permission") << "/dev/ttyUSB0" << system << int(TPortFailure::NoPermission) << false
                                       << "COM1: no permission" << "COM1 is /dev/ttyUSB0: no permission to open it.";
        // Only the Other failure appends the status's ErrorText to the sentence.
        QTest::newRow("other") << "/dev/ttyUSB0" << system << int(TPortFailure::Other) << false
                               << "COM1: cannot be opened" << "COM1 is /dev/ttyUSB0: cannot be opened: I/O error";
    }
    void summarisesThePortForTheStatusBar()
    {
        QFETCH(QString, device);
        QFETCH(int, source);
        QFETCH(int, failure);
        QFETCH(bool, connected);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        TPortStatus status;
        status.Target.Source = TComPortSource(source);
        status.Target.DeviceName = device;
        if (device == QStringLiteral("sim")) {
            QVERIFY2(FSim.Start(Link(1)), qPrintable(FSim.ErrorString()));
            status.Target.DeviceName = Link(1);
        }
        status.Failure = TPortFailure(failure);
        // Set for every row; only the Other row's tooltip shows it.
        status.ErrorText = QStringLiteral("I/O error");
        const auto filled = [&](const QString &expected) {
            // Rows without %1 are compared unchanged.
            return expected.contains(QStringLiteral("%1")) ? expected.arg(FSim.SlavePath()) : expected;
        };
        const TPortSummary summary = SummarisePort(1, status, connected);
        QCOMPARE(summary.Text, filled(text));
        if (toolTip.isEmpty())
            QCOMPARE(summary.ToolTip, QString());
        else
            QVERIFY2(summary.ToolTip.startsWith(filled(toolTip)), qPrintable(summary.ToolTip));
    }

    void asksTheBusThreadAboutItsOwnPort()
    {
        QVERIFY2(FSim.Start(Link(1)), qPrintable(FSim.ErrorString()));
        // The thread looks up its COM port in the same ports folder the test describes.
        TRS485CommThread thread(Ports(), std::make_shared<TBusChannel>());
        thread.SetComPort(1);
        thread.SetBaud(BusBaudRate);
        thread.start();
        // Waits until the thread has opened the simulator's port.
        QTRY_VERIFY(thread.Connected());
        // Given the thread that holds COM1, DescribeComPort reports the port in use by this
        // program instead of the busy result a separate holder produced above.
        QVERIFY2(DescribeComPort(1, Ports(), &thread).endsWith(QStringLiteral(": in use by this program.")),
                 qPrintable(DescribeComPort(1, Ports(), &thread)));
        // Another number is looked at on its own.
        QVERIFY(DescribeComPort(2, Ports(), &thread).startsWith(QStringLiteral("COM2")));
        // Stopped before the thread object goes out of scope.
        thread.Terminate();
    }
};

QTEST_MAIN(TestPortDescription)
#include "tst_portdescription.moc"
