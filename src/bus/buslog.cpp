#include "bus/buslog.h"

#include "protocol/encodings.h"

#include <utility>

QStringList LogLines;
std::mutex LogLock;

QString FormatLogLine(const QByteArray &bytes, quint32 tick)
{
    return QString::number(tick) + QStringLiteral(":   ") + QString::fromLatin1(BytesToHex(bytes));
}

QString FormatLogNote(const QString &note, quint32 tick)
{
    return QString::number(tick) + QStringLiteral(":   ") + note;
}

void AppendLogLine(const QString &line)
{
    std::lock_guard guard(LogLock);
    if (LogLines.size() >= MaxPendingLogLines)
        LogLines.removeFirst();
    LogLines.append(line);
}

QStringList TakeLogLines()
{
    std::lock_guard guard(LogLock);
    return std::exchange(LogLines, {});
}
