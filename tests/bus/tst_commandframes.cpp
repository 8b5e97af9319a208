// Real command classes through the frame codec: what goes on the wire, and back.
#include "bus/framecodec.h"
#include "protocol/devicecmds.h"

#include <QTest>

class TestCommandFrames : public QObject
{
    Q_OBJECT
private slots:
    void sentFrames()
    {
        // Each command is packed first and its whole frame compared byte for byte with the
        // expected wire bytes.
        TDeviceCmd_37_S query;
        query.DoPacking();
        QCOMPARE(BuildCmdFrame(query), DeviceTypeQuery());

        TDeviceCmd_31_S info;
        info.DoPacking();
        QCOMPARE(BuildCmdFrame(info), QByteArray::fromHex("02313031 30C403"));

        TDeviceCmd_93_S empty;
        empty.DoPacking();
        QCOMPARE(BuildCmdFrame(empty), QByteArray::fromHex("0293 3030F503"));
    }

    void receivedFrameBecomesItsReplyClass()
    {
        // A success reply "01" to the clear-all command C2.
        QByteArray body = QByteArray::fromHex("02C2303230") + "1";
        // The frame is closed as the codec expects: the CalcCheckSum byte of the body, then ETX,
        // so CheckFrame accepts it.
        const QByteArray frame = body + char(CalcCheckSum(body)) + char(ETX);
        QVERIFY(CheckFrame(frame));
        // CreateReturnCmd picks the reply class by the code in the frame; the cast shows it chose
        // the C2 reply.
        const auto reply = CreateReturnCmd(frame);
        const auto *ret = dynamic_cast<const TDeviceCmd_C2_R *>(reply.get());
        QVERIFY(ret);
        QCOMPARE(ret->SuccCode, '1');
        QCOMPARE(ret->CmdCode, quint8(0xC2));
    }
};

QTEST_GUILESS_MAIN(TestCommandFrames)
#include "tst_commandframes.moc"
