#pragma once
// One call-table entry: a user code and the room address it calls.

#include <QByteArray>
#include <QString>

#include <memory>

class TCallTableItem
{
public:
    // Bytes of one packed entry on the wire.
    static constexpr int PackSize = 11;

    TCallTableItem() = default;
    TCallTableItem(const QString &userCode, const QString &roomAddr) : UserCode(userCode), RoomAddr(roomAddr) {}

    // The 11-byte pack: user code right-aligned in 8 blanks, "0", room address as an
    // offset byte, 0xFF. A user code longer than 8 bytes is not cut; a room address that
    // is not hexadecimal throws EConvertError.
    QByteArray GetPack() const;
    // Reads a pack; one shorter than 11 bytes throws EConvertError.
    void SetPack(const QByteArray &pack);
    std::unique_ptr<TCallTableItem> Clone() const;

    QString UserCode;
    QString RoomAddr; // two upper-case hexadecimal digits
};
