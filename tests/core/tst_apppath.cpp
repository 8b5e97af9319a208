// Which folders the program reads and writes: everything beside a program run from its
// build folder; data from ../share/vql27config and the user's files from the configuration
// home when installed or when the program's folder cannot be written.

#include "core/apppath.h"
#include "settings/programoptions.h"
#include "settings/settings.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Every test runs inside a renewed FFolder with both XDG homes redirected into it, so the folders
// the code picks can be compared as plain paths.
class TestAppPath : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Renewing empties the folder, so files or folders made by an earlier row cannot change
        // what a later row finds.
        QVERIFY(FFolder.Renew());
        // With the configuration home inside FFolder, the user folder of an installed copy becomes
        // "config home/vql27config/" and can be checked, or checked as never made.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(FFolder.FilePath("config home")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(FFolder.FilePath("data home")));
    }

    void cleanup()
    {
        // The variables are unset before the reset below, so the final SetAppPath sees the
        // process's own environment again.
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        // Points the module back at the real test binary's folder so the next test does not start
        // from a fake one.
        SetAppPath(QCoreApplication::applicationDirPath());
    }

    // The program folder is always /opt/x/bin, so each row varies only whether it can be written
    // and whether installed data sits beside it.
    void theFactsDecideTheFolders_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("hasInstalledData");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("user");
        // Writable with no installed data is the only row where both the data and the user folder
        // stay on the program folder.
        QTest::newRow("build folder") << true << false << "/opt/x/bin/" << "/opt/x/bin/";
        QTest::newRow("read-only program folder") << false << false << "/opt/x/bin/" << "/home/u/.config/vql27config/";
        QTest::newRow("installed") << false << true << "/opt/x/share/vql27config/" << "/home/u/.config/vql27config/";
        // Root can write to /usr/bin: the data folder still marks the copy as installed.
        QTest::newRow("installed, run by root") << true << true << "/opt/x/share/vql27config/"
                                                << "/home/u/.config/vql27config/";
    }

    void theFactsDecideTheFolders()
    {
        QFETCH(bool, writable);
        QFETCH(bool, hasInstalledData);
        QFETCH(QString, data);
        QFETCH(QString, user);
        // ChooseAppFolders takes the facts as arguments instead of probing the disk, so every
        // combination can be tried, including root writing to an installed folder.
        const TAppFolders folders =
            ChooseAppFolders("/opt/x/bin", writable, hasInstalledData, "/home/u/.config/vql27config");
        // The folders are passed without a trailing slash and returned with one.
        QCOMPARE(folders.Program, "/opt/x/bin/");
        QCOMPARE(folders.Data, data);
        QCOMPARE(folders.User, user);
        // Installed() is expected to be true exactly when the user folder has moved off the
        // program folder, which holds in three of the four rows.
        QCOMPARE(folders.Installed(), user != "/opt/x/bin/");
    }

    void aBuildFolderKeepsEverythingBesideTheProgram()
    {
        // MakeFolder returns the path with a trailing slash, so file names are simply appended.
        const QString bin = MakeFolder("build/bin");
        SetAppPath(bin);
        QCOMPARE(AppPath(), bin);
        QCOMPARE(UserPath(), bin);
        QCOMPARE(ConfigFilePath(), bin + "Config.xml");
        QCOMPARE(OptionsFilePath(), bin + "Options.ini");
        QCOMPARE(PortsFolder(), bin + "ports");
        QCOMPARE(SafetyCopyFolder(), bin + "safety/");
        // A build folder must not create the configuration home at all.
        QVERIFY(!QFileInfo::exists(FFolder.FilePath("config home")));
    }

    void anInstalledCopyReadsItsDataAndWritesUnderTheConfigurationHome()
    {
        const QString bin = MakeFolder("usr/bin");
        // A share/vql27config folder beside the bin folder is what marks the copy as installed;
        // the bin folder stays writable here.
        const QString data = MakeFolder("usr/share/vql27config");
        SetAppPath(bin);
        const QString user = FFolder.FilePath("config home/vql27config/");
        // For an installed copy, AppPath names the data folder rather than the bin folder.
        QCOMPARE(AppPath(), data);
        QCOMPARE(UserPath(), user);
        // SetAppPath is expected to create the user folder, not just name it.
        QVERIFY(QFileInfo(user).isDir());
        QCOMPARE(ConfigFilePath(), user + "Config.xml");
        QCOMPARE(OptionsFilePath(), user + "Options.ini");
        QCOMPARE(PortsFolder(), user + "ports");
        // Safety copies go under the data home, not the configuration home.
        QCOMPARE(SafetyCopyFolder(), FFolder.FilePath("data home/vql27config/safety/"));
        // An empty string means success; the default configuration lands in the user folder and
        // nothing is written beside the program.
        QCOMPARE(CreateDefaultConfig(), QString());
        QVERIFY(QFileInfo::exists(user + "Config.xml"));
        QVERIFY(!QFileInfo::exists(bin + "Config.xml"));
    }

    void aReadOnlyProgramFolderWritesUnderTheConfigurationHome()
    {
        const QString bin = MakeFolder("opt/bin");
        QVERIFY(QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner));
        // The probe runs while the folder is read-only: a root user can still write there, and
        // then SetAppPath would treat the folder as a build folder.
        const bool rootWritesAnyway = ReadOnlyFoldersAreWritable(bin);
        SetAppPath(bin);
        // Write permission is restored before the skip and the compares, because both return at
        // once and would otherwise leave an unwritable folder behind.
        QVERIFY(QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (rootWritesAnyway)
            QSKIP("this user writes to read-only folders; theFactsDecideTheFolders covers the choice");
        // Without installed data, AppPath stays on the program folder even though the user folder
        // moves.
        QCOMPARE(AppPath(), bin);
        QCOMPARE(UserPath(), FFolder.FilePath("config home/vql27config/"));
    }

    // The rows give the search order: user folder first, then the program folder, then the data
    // folder.
    void customLabelsAreFoundInEachPlace_data()
    {
        QTest::addColumn<QStringList>("placed");
        QTest::addColumn<QString>("found");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("user's folder") << QStringList{"user"} << "user";
        QTest::newRow("beside the program") << QStringList{"program"} << "program";
        QTest::newRow("data folder") << QStringList{"data"} << "data";
        // With all three files present, the user folder's copy wins; its content, "user", tells
        // which file was written where.
        QTest::newRow("user's before the program's") << QStringList{"program", "user", "data"} << "user";
        QTest::newRow("program's before the data's") << QStringList{"data", "program"} << "program";
    }

    void customLabelsAreFoundInEachPlace()
    {
        QFETCH(QStringList, placed);
        QFETCH(QString, found);
        // All three folders exist in every row, so the data folder marks the copy as installed
        // even when no file is placed.
        const QMap<QString, QString> folders{{"program", MakeFolder("usr/bin")},
                                             {"data", MakeFolder("usr/share/vql27config")},
                                             {"user", MakeFolder("config home/vql27config")}};
        for (const QString &place : placed)
            WriteTestFile(folders[place] + "CusLabel.ini", place.toLatin1());
        SetAppPath(folders["program"]);
        // When nothing is found, the expected result is a null QString.
        QCOMPARE(FindInAppFolders("CusLabel.ini"), found.isEmpty() ? QString() : folders[found] + "CusLabel.ini");
    }

    void aBuildFolderFindsItsCustomLabelsBesideTheProgram()
    {
        // No data folder exists here, so the copy counts as a build folder and its user folder is
        // the program folder. The file in the configuration home is therefore never looked at.
        const QString bin = MakeFolder("build/bin");
        WriteTestFile(MakeFolder("config home/vql27config") + "CusLabel.ini", "user");
        WriteTestFile(bin + "CusLabel.ini", "program");
        SetAppPath(bin);
        QCOMPARE(FindInAppFolders("CusLabel.ini"), bin + "CusLabel.ini");
    }

    // Only "0", "false", "Off" and "no" turn the safety copy off; a missing key or any other
    // value, such as "maybe", leaves it on.
    void theSafetyCopyIsOnUnlessTurnedOff_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("not set") << QString() << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("Off") << "Off" << false;
        QTest::newRow("no") << "no" << false;
        QTest::newRow("something else") << "maybe" << true;
    }
    void theSafetyCopyIsOnUnlessTurnedOff()
    {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        const QString bin = MakeFolder("build/bin");
        SetAppPath(bin);
        // A null string means Options.ini is not written at all, which differs from writing an
        // empty value.
        if (!stored.isNull())
            WriteTestFile(bin + "Options.ini", "[General]\nSafetyCopy=" + stored.toUtf8() + "\n");
        QCOMPARE(SafetyCopyEnabled(), on);
        // Setting the opposite value must succeed and be read back, showing the setter and getter
        // use the same Options.ini.
        QVERIFY(SetSafetyCopyEnabled(!on));
        QCOMPARE(SafetyCopyEnabled(), !on);
    }

private:
    // Every test depends on the folders it makes, so a failure to create one stops the whole run
    // with qFatal.
    QString MakeFolder(const QString &relative)
    {
        const QString path = FFolder.FilePath(relative);
        if (!QDir().mkpath(path))
            qFatal("cannot make %s", qPrintable(path));
        return path + u'/';
    }

    TTestFolder FFolder;
};

QTEST_GUILESS_MAIN(TestAppPath)
#include "tst_apppath.moc"
