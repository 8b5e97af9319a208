/*
 * Formats log lines and keeps the pending ones in a bounded, locked list that readers take or
 * copy.
 */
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

void TBusLog::Append(const QString &line, TBusLogDirection direction)
{
    std::lock_guard guard(FLock);
    // A full list drops its oldest line before appending, so it never holds more than
    // MaxPendingLogLines.
    if (FEntries.size() >= MaxPendingLogLines)
        FEntries.removeFirst();
    FEntries.append({line, direction});
}

namespace {
QStringList LinesOf(const QList<TBusLogEntry> &entries)
{
    QStringList lines;
    lines.reserve(entries.size());
    for (const TBusLogEntry &entry : entries)
        lines.append(entry.Line);
    return lines;
}
}

QStringList TBusLog::Take()
{
    return LinesOf(TakeEntries());
}

QList<TBusLogEntry> TBusLog::TakeEntries()
{
    std::lock_guard guard(FLock);
    // Swaps in an empty list under the lock, so a line appended meanwhile lands in the next take,
    // neither lost nor taken twice.
    return std::exchange(FEntries, {});
}

QStringList TBusLog::Pending() const
{
    std::lock_guard guard(FLock);
    return LinesOf(FEntries);
}
