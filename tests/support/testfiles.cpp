#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

void WriteTestFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadTestFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList XmlOutline(const QByteArray &bytes, bool withValues)
{
    QStringList outline;
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        QString line = QString::number(depth++) + u' ' + reader.name().toString();
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            line += u' ' + attribute.name().toString();
            if (withValues)
                line += u'=' + attribute.value().toString();
        }
        outline.append(line);
    }
    if (reader.hasError())
        outline.append(QStringLiteral("error: ") + reader.errorString());
    return outline;
}

bool ReadOnlyFoldersAreWritable(const QString &folder)
{
    const QString probe = QDir(folder).filePath(QStringLiteral("probe"));
    QFile file(probe);
    const bool writable = file.open(QIODevice::WriteOnly);
    file.close();
    QFile::remove(probe);
    return writable;
}

bool TTestFolder::Renew()
{
    FFolder = std::make_unique<QTemporaryDir>();
    return FFolder->isValid();
}
