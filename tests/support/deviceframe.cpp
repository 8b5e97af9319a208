#include "deviceframe.h"

#include "bus/framecodec.h"
#include "protocol/encodings.h"

QByteArray BuildDeviceFrame(quint8 code, const QByteArray &payload)
{
    QByteArray frame;
    frame.append(char(STX));
    frame.append(char(code));
    frame.append(IntToPackedDigits(payload.size(), 2));
    frame.append(AddCtrlEscape(AddCtrlEscape(payload, STX), ETX));
    frame.append(char(CalcCheckSum(frame)));
    frame.append(char(ETX));
    return frame;
}
