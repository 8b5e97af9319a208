#include "workbench/reports/textexport.h"

#include "shell/messagehelpers.h"
#include "shell/savefilename.h"
#include "core/spreadsheetcell.h"
#include "device/devicefileerror.h"
#include "i18n/textcatalogue.h"

#include <QDir>
#include <QFileInfo>

#include <QSaveFile>
#include <QStringEncoder>

QString TabSeparatedLine(const QStringList &fields)
{
    return TabSeparatedCells(fields);
}

QString CsvSeparatedLine(const QStringList &fields)
{
    return CsvLine(fields, CsvSeparator());
}

void SaveExportLines(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(text);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFileAccessError(QStringLiteral("Cannot save %1: %2").arg(path, file.errorString()));
}

bool ExportLinesAs(QWidget *owner, TFileKind kind, const QString &title, const QString &filter,
                   const QString &suffix, const QString &suggestedName, const QStringList &lines)
{
    const QString fileName = AskSaveFileName(owner, kind, title, filter, suffix, suggestedName);
    if (fileName.isEmpty())
        return false;
    try {
        SaveExportLines(fileName, lines);
    } catch (const EFileError &error) {
        ShowErrorAndAbort(error.UserText());
    }
    ShowExportWritten(fileName);
    return true;
}

void ShowExportWritten(const QString &fileName)
{
    // The path on a line of its own: a translated text is never a format.
    ShowInfo(Text(u"APP_ExportWritten") + u'\n' + QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()));
}
