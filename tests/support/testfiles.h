#pragma once
// Small file helpers for tests that write fixtures into temporary folders.

#include <QByteArray>
#include <QString>
#include <QStringList>

void WriteTestFile(const QString &path, const QByteArray &bytes);
QByteArray ReadTestFile(const QString &path);

// One line per element in document order: "<depth> <name> attr=value ..." (values left out
// when withValues is false), so that tests can check names, nesting and attribute order.
QStringList XmlOutline(const QByteArray &bytes, bool withValues = true);

// True when the current user can still create files in a folder made read-only (root).
bool ReadOnlyFoldersAreWritable(const QString &folder);
