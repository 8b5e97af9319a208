#pragma once
// The bus log: one line per exchange, written by the bus thread and taken by the log viewer.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

// Nobody may open the viewer for days while the link poll logs twice a second: beyond
// this many pending lines (over an hour of an idle bus, several minutes of non-stop card
// transfers; about 2 MB) the oldest are dropped.
constexpr qsizetype MaxPendingLogLines = 10000;

// "<tick>:   <bytes as upper-case hex>".
QString FormatLogLine(const QByteArray &bytes, quint32 tick);

// "<tick>:   <note>": an event of the bus itself among the byte lines (never hexadecimal
// digits alone, so a reader tells it from bytes).
QString FormatLogNote(const QString &note, quint32 tick);

// The note logged when the adapter turns out to echo what the PC sends.
inline constexpr char16_t EchoDetectedNote[] = u"local echo detected; the echo of every sent frame is skipped";

// Which way the bytes of a line went; a note has none.
enum class TBusLogDirection { None, Sent, Received };

// One line of the log with the way its bytes went (the line alone does not say it).
struct TBusLogEntry
{
    QString Line;
    TBusLogDirection Direction = TBusLogDirection::None;

    bool operator==(const TBusLogEntry &) const = default;
};

// The lines not taken yet; safe from any thread.
class TBusLog
{
public:
    void Append(const QString &line, TBusLogDirection direction = TBusLogDirection::None);
    // The pending lines, in order; the pending list is emptied.
    QStringList Take();
    // The same with the direction of each line.
    QList<TBusLogEntry> TakeEntries();
    // A copy of the pending lines, leaving them pending.
    QStringList Pending() const;

private:
    mutable std::mutex FLock;
    QList<TBusLogEntry> FEntries;
};
