// Reading a file of limited size: everything up to the limit, one byte more to tell a file
// that is too large, from a file on disk and from a device that hands out a little at a time.

#include "core/boundedread.h"

#include <QBuffer>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>

namespace {

// A pipe-like device: sequential, a few bytes per read.
class TTrickleDevice : public QIODevice
{
public:
    TTrickleDevice(QByteArray bytes, qint64 piece) : FBytes(std::move(bytes)), FPiece(piece) { open(ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min({maxSize, FPiece, qint64(FBytes.size()) - FAt});
        std::copy_n(FBytes.constData() + FAt, n, data);
        FAt += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray FBytes;
    qint64 FPiece;
    qint64 FAt = 0;
};

QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

} // namespace

class TestBoundedRead : public QObject
{
    Q_OBJECT

private slots:
    void readsUpToOneByteBeyondTheLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << 0 << 100 << 0;
        QTest::newRow("smaller than the limit") << 40 << 100 << 40;
        QTest::newRow("exactly the limit") << 100 << 100 << 100;
        QTest::newRow("one byte too many") << 101 << 100 << 101;
        QTest::newRow("far too large") << 5000 << 100 << 101;
        QTest::newRow("several pieces, within the limit") << 300000 << 1000000 << 300000;
        QTest::newRow("several pieces, too large") << 300000 << 200000 << 200001;
        QTest::newRow("limit zero") << 3 << 0 << 1;
    }
    void readsUpToOneByteBeyondTheLimit()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        QFETCH(int, expected);
        const QByteArray content = Pattern(size);

        QTemporaryFile file;
        QVERIFY(file.open());
        QCOMPARE(file.write(content), qint64(size));
        QVERIFY(file.seek(0));
        QCOMPARE(ReadAtMost(file, limit), content.left(expected));

        TTrickleDevice trickle(content, 777);
        QCOMPARE(ReadAtMost(trickle, limit), content.left(expected));
    }

    // From where the device stands, not from its start.
    void readsOnFromThePosition()
    {
        QByteArray content("header:body");
        QBuffer buffer(&content);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(buffer.seek(7));
        QCOMPARE(ReadAtMost(buffer, 100), QByteArray("body"));
    }

    // A device that cannot be read gives nothing.
    void aDeviceNotOpenGivesNothing()
    {
        QBuffer closed;
        QCOMPARE(ReadAtMost(closed, 100), QByteArray());
    }
};

QTEST_MAIN(TestBoundedRead)
#include "tst_boundedread.moc"
