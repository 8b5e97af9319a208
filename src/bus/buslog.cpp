#include "bus/buslog.h"

#include "protocol/encodings.h"

#include <utility>

QString FormatLogLine(const QByteArray &bytes, quint32 tick)
{
    return QString::number(tick) + QStringLiteral(":   ") + QString::fromLatin1(BytesToHex(bytes));
}

QString FormatLogNote(const QString &note, quint32 tick)
{
    return QString::number(tick) + QStringLiteral(":   ") + note;
}

void TBusLog::Append(const QString &line)
{
    std::lock_guard guard(FLock);
    if (FLines.size() >= MaxPendingLogLines)
        FLines.removeFirst();
    FLines.append(line);
}

QStringList TBusLog::Take()
{
    std::lock_guard guard(FLock);
    return std::exchange(FLines, {});
}

QStringList TBusLog::Pending() const
{
    std::lock_guard guard(FLock);
    return FLines;
}
