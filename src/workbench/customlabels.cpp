/*
 * Reads a label file into lines and maps reported texts through them. Loading throws
 * EFileAccessError when the file cannot be opened, is too large or cannot be read; Map scans the
 * lines in order on every call.
 */
#include "workbench/customlabels.h"

#include "device/devicefileerror.h"
#include "i18n/textfiledecoding.h"

#include <QFile>

namespace {

// Far more than any label file needs; a larger file is not one.
constexpr qint64 MaxLabelFileSize = 1024 * 1024;

} // namespace

TCustomLabelList TCustomLabelList::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileAccessError(fileName + QStringLiteral(": ") + file.errorString());
    // The size is checked before reading, so an oversized file is never read into memory.
    if (file.size() > MaxLabelFileSize)
        throw EFileAccessError(fileName + QStringLiteral(": the file is too large"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFileAccessError(fileName + QStringLiteral(": ") + file.errorString());
    return TCustomLabelList(SplitTextLines(DecodeTextFile(bytes)));
}

QString TCustomLabelList::Map(const QString &value) const
{
    for (const QString &line : FLines) {
        const qsizetype separator = line.indexOf(u'=');
        // Lines without '=' are skipped. The name is compared as it stands, so spaces around it
        // count; the value is everything after the first '=', including any further '='.
        if (separator >= 0 && QStringView(line).left(separator).compare(value, Qt::CaseInsensitive) == 0)
            return line.mid(separator + 1);
    }
    return value;
}
