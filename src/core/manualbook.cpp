#include "core/manualbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TBookSource ReadBookFile(const QString &path, QString &error)
{
    TBookSource source;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return source;
    }
    const QDir folder = QFileInfo(path).absoluteDir();
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype colon = line.indexOf(u':');
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (colon < 0 || value.isEmpty()) {
            error = QStringLiteral("%1:%2: expected \"key: value\"").arg(path).arg(lineNo);
            return {};
        }
        if (key == u"title")
            source.Title = value;
        else if (key == u"subtitle")
            source.Subtitle = value;
        else if (key == u"version")
            source.VersionLine = value;
        else if (key == u"contents")
            source.ContentsHeading = value;
        else if (key == u"chapter")
            source.Chapters.append(folder.absoluteFilePath(value));
        else {
            error = QStringLiteral("%1:%2: unknown key \"%3\"").arg(path).arg(lineNo).arg(key);
            return {};
        }
    }
    if (source.Chapters.isEmpty())
        error = QStringLiteral("%1 names no chapter").arg(path);
    return source;
}
