#include "protocol/calltableitem.h"

#include "core/ansicodepage.h"
#include "protocol/cmdfields.h"
#include "protocol/encodings.h"

namespace {
qint32 HexValue(const QString &text)
{
    bool ok = !text.isEmpty() && text.size() <= 8;
    for (QChar c : text)
        ok = ok && ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'));
    if (!ok)
        throw EConvertError("'" + text.toStdString() + "' is not a valid hexadecimal value");
    return qint32(text.toUInt(nullptr, 16));
}
}

QByteArray TCallTableItem::GetPack() const
{
    QByteArray pack = TextToAnsi(UserCode);
    if (pack.size() < 8)
        pack.prepend(QByteArray(8 - pack.size(), ' '));
    pack += '0';
    pack += OffsetByte(HexValue(RoomAddr));
    pack += char(0xFF);
    return pack;
}

void TCallTableItem::SetPack(const QByteArray &pack)
{
    if (pack.size() < PackSize)
        throw EConvertError("Call-table entry too short");
    UserCode = TrimmedAnsiText(pack.left(8));
    RoomAddr = QStringLiteral("%1").arg(OffsetValue(pack.at(9)), 2, 16, QLatin1Char('0')).toUpper();
}

std::unique_ptr<TCallTableItem> TCallTableItem::Clone() const
{
    return std::make_unique<TCallTableItem>(UserCode, RoomAddr);
}
