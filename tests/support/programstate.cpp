#include "support/programstate.h"

#include "core/ansicodepage.h"
#include "core/apppath.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"
#include "settings/settings.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>

void ResetProgramState(const QString &folder, const QLocale &locale)
{
    QLocale::setDefault(locale);
    SetAppPath(folder);
    InitLanguageRegistry();
    ResetTextsToEnglish();
    SetAnsiCodePage(AnsiCodePageForLocale(locale));
    ComPortNum = DefaultComPortNum;
    ComBaudRate = BusBaudRate;
}

void PrepareWindowProgramFolder(const QString &folder)
{
    ResetProgramState(folder);
    const QDir dir(folder);
    dir.mkpath(QStringLiteral("ports"));
    QFile::link(dir.filePath(QStringLiteral("no-such-device")), dir.filePath(QStringLiteral("ports/COM1")));
    WriteTestFile(dir.filePath(QStringLiteral("Language.ENU")), ReadTestFile(QStringLiteral(VQL_SOURCE_DIR "/lang/Language.ENU")));
}

void CopyShippedLanguageFiles(const QString &folder)
{
    const QDir shipped(QStringLiteral(VQL_SOURCE_DIR "/lang"));
    for (const QString &name : shipped.entryList({QStringLiteral("Language.*")}, QDir::Files))
        WriteTestFile(QDir(folder).filePath(name), ReadTestFile(shipped.filePath(name)));
}
