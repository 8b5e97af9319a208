#pragma once
// Small file helpers for tests that write fixtures into temporary folders.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

void WriteTestFile(const QString &path, const QByteArray &bytes);
QByteArray ReadTestFile(const QString &path);

// One line per element in document order: "<depth> <name> attr=value ..." (values left out
// when withValues is false), so that tests can check names, nesting and attribute order.
QStringList XmlOutline(const QByteArray &bytes, bool withValues = true);

// True when the current user can still create files in a folder made read-only (root).
bool ReadOnlyFoldersAreWritable(const QString &folder);

// A temporary folder made anew for each test function (call Renew from init()).
class TTestFolder
{
public:
    [[nodiscard]] bool Renew();
    QString Path() const { return FFolder->path(); }
    QString FilePath(const QString &name) const { return FFolder->filePath(name); }

private:
    std::unique_ptr<QTemporaryDir> FFolder;
};
