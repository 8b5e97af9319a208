#include "shell/savefilename.h"

#include "shell/messagehelpers.h"
#include "shell/userprompter.h"
#include "i18n/textcatalogue.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString StartPath(TFileKind kind, const QString &suggestedName)
{
    if (suggestedName.isEmpty() || QFileInfo(suggestedName).isAbsolute())
        return suggestedName;
    const QString folder = LastFileFolder(kind);
    return folder.isEmpty() ? suggestedName : QDir(folder).filePath(suggestedName);
}
}

void RememberFileFolder(TFileKind kind, const QString &fileName)
{
    // Only a convenience: a settings file that cannot be written costs nothing else.
    SetLastFileFolder(kind, QFileInfo(fileName).absolutePath());
}

QString AskSaveFileName(QWidget *owner, TFileKind kind, const QString &title, const QString &filter,
                        const QString &defaultSuffix, const QString &suggestedName)
{
    QString suggestion = StartPath(kind, suggestedName);
    for (;;) {
        const QString fileName = UserPrompter().SaveFileName(owner, title, filter, defaultSuffix, suggestion);
        if (fileName.isEmpty())
            return fileName;
        // The name on a line of its own: a translated text is never a format.
        if (!QFileInfo::exists(fileName)
            || ConfirmYesNo(QDir::toNativeSeparators(fileName) + u'\n' + Text(u"APP_ConfirmReplaceFile"))) {
            RememberFileFolder(kind, fileName);
            return fileName;
        }
        suggestion = fileName;
    }
}
