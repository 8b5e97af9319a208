#pragma once
// The bus log: one line per exchange, written by the bus thread and taken by the log viewer.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

// Lines not taken yet, guarded by LogLock.
extern QStringList LogLines;
extern std::mutex LogLock;

// Nobody may open the viewer for days while the link poll logs twice a second: beyond
// this many pending lines the oldest are dropped.
constexpr qsizetype MaxPendingLogLines = 100000;

// "<tick>:   <bytes as upper-case hex>".
QString FormatLogLine(const QByteArray &bytes, quint32 tick);

void AppendLogLine(const QString &line);

// The pending lines, in order; the pending list is emptied.
QStringList TakeLogLines();
