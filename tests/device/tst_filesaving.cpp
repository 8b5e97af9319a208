/*
 * Checks that a save which fails leaves the earlier file on disk byte for byte, both for a project
 * file written by SaveToFile and for a card file written by SaveCardList. Each row first saves a
 * good file. It then makes a second save to the same path fail, either by taking write permission
 * off the folder or by putting a control character into a saved text, and expects an
 * EFileAccessError with a user text. Afterwards the folder must hold only the old file, and
 * DeviceFile must keep the value it had before the failed save.
 */
#include "device/devicedata.h"
#include "device/devicefileerror.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestFileSaving : public QObject
{
    Q_OBJECT

private slots:
    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("projectFile"); // else a card file
        QTest::addColumn<bool>("readOnlyFolder"); // else a text XML cannot carry
        QTest::newRow("project file, read-only folder") << true << true;
        QTest::newRow("project file, control character") << true << false;
        QTest::newRow("card file, read-only folder") << false << true;
        QTest::newRow("card file, control character") << false << false;
    }
    void failedSaveKeepsTheOldFile()
    {
        QFETCH(bool, projectFile);
        QFETCH(bool, readOnlyFolder);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(projectFile ? "old.ddx" : "old.acd");

        TDevice_VQL27X device;
        device.ProjectName = "Old";
        TCardList cards{{"00000001", {"01", "00000001", ""}}};
        // Both saves of a row go through this lambda, so the good save and the failing one write
        // the same kind of file to the same path.
        const auto save = [&] {
            if (projectFile)
                device.SaveToFile(path);
            else
                TDevice_VQL27X::SaveCardList(cards, "", "", path);
        };
        save();
        const QByteArray oldBytes = ReadTestFile(path);
        QVERIFY(!oldBytes.isEmpty());
        // Set between the two saves, so the final check shows that the failed save did not record
        // its path here.
        device.DeviceFile = "elsewhere.ddx";

        // Kept so the folder can be made writable again, both when the row is skipped and before
        // the final checks read the folder.
        const QFile::Permissions writable = QFile::permissions(folder.path());
        if (readOnlyFolder) {
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
            // Where the current user can still write into a read-only folder, the save would not
            // fail, so the row can prove nothing and is skipped.
            if (ReadOnlyFoldersAreWritable(folder.path())) {
                QFile::setPermissions(folder.path(), writable);
                QSKIP("this user writes into read-only folders");
            }
            // Real changes, so a save that did go through would alter the bytes and fail the
            // comparison below.
            device.ProjectName = "New";
            cards.front().second.UserCode = "02";
        } else {
            // U+0001 and U+0002 are not allowed in XML 1.0 text, so these saves fail while the
            // folder stays writable.
            device.ProjectName = QStringLiteral("New\u0001");
            cards.front().second.CardOwner = QStringLiteral("\u0002");
        }

        QString message;
        try {
            save();
        } catch (const EFileAccessError &error) {
            message = error.UserText();
        }
        QVERIFY(!message.isEmpty());
        // A text XML cannot carry is named, so that the user knows what to change.
        if (!readOnlyFolder)
            QVERIFY2(message.contains(projectFile ? QStringLiteral("DevProjectName") : QStringLiteral("Access 00000001 CardOwner")),
                     qPrintable(message));
        QFile::setPermissions(folder.path(), writable);
        QCOMPARE(ReadTestFile(path), oldBytes);
        QCOMPARE(device.DeviceFile, "elsewhere.ddx");
        // Only the old file is left: nothing the failed save wrote may remain beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
    }
};

QTEST_GUILESS_MAIN(TestFileSaving)
#include "tst_filesaving.moc"
