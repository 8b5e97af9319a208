#include "protocol/devicecmdmanager.h"

#include <QRandomGenerator>
#include <QTest>

// Every reply class meets random and cut-off payloads: the registry gives either a reply
// of the right class or none, and nothing reads out of bounds (checked by the sanitizers).
class TestReplyRobustness : public QObject
{
    Q_OBJECT
private slots:
    void everyReplyClassSurvivesAnyPayload_data()
    {
        QTest::addColumn<int>("code");
        for (const auto &[key, cmdClass] : DeviceCmdManager().Entries())
            if (key.startsWith('R'))
                QTest::newRow(qPrintable(key)) << int(key.mid(1).toUInt(nullptr, 16));
    }
    void everyReplyClassSurvivesAnyPayload()
    {
        QFETCH(int, code);
        const TDeviceCmdClass expected = DeviceCmdManager().GetCmdClass("R", quint8(code));
        QRandomGenerator random(quint32(0x5EED0000 + code));
        int replies = 0;
        const auto check = [&](const QByteArray &payload) {
            const auto reply = DeviceCmdManager().CreateReplyCmd(quint8(code), payload);
            if (!reply)
                return true;
            ++replies;
            return reply->CmdClass() == expected && reply->CmdCode == quint8(code) && reply->CmdData == payload;
        };
        for (int round = 0; round < 3000; ++round) {
            // Random lengths around the layouts' sizes. Every third payload holds decimal
            // digits only (valid for every numeric field), so parsing also runs to the end.
            QByteArray payload(int(random.bounded(80)), '\0');
            const bool digitsOnly = round % 3 == 0;
            for (char &b : payload) {
                switch (digitsOnly ? 2 : random.bounded(3)) {
                case 0: b = char(random.bounded(256)); break;
                case 1: b = char(0x30 + random.bounded(0x9A)); break;
                default: b = char('0' + random.bounded(10)); break;
                }
            }
            // The payload is written out only when it failed: on every one it would cost
            // more than the parse.
            if (!check(payload))
                QFAIL(payload.toHex().constData());
            if (round % 10 == 0) {
                for (int cut = 0; cut < payload.size(); ++cut) {
                    // A copy of its own, so that reading past its end is caught.
                    const QByteArray shorter = payload.left(cut);
                    if (!check(shorter))
                        QFAIL(shorter.toHex().constData());
                }
            }
        }
        QVERIFY(check({}));
        QVERIFY2(replies > 0, "no payload was ever accepted");
    }
};

QTEST_GUILESS_MAIN(TestReplyRobustness)
#include "tst_replyrobustness.moc"
