#include "shell/savefilename.h"

#include "shell/messagehelpers.h"
#include "shell/userprompter.h"
#include "i18n/textcatalogue.h"

#include <QDir>
#include <QFileInfo>

QString AskSaveFileName(QWidget *owner, const QString &title, const QString &filter, const QString &defaultSuffix,
                        const QString &suggestedName)
{
    QString suggestion = suggestedName;
    for (;;) {
        const QString fileName = UserPrompter().SaveFileName(owner, title, filter, defaultSuffix, suggestion);
        if (fileName.isEmpty() || !QFileInfo::exists(fileName))
            return fileName;
        // The name on a line of its own: a translated text is never a format.
        if (ConfirmYesNo(QDir::toNativeSeparators(fileName) + u'\n' + Text(u"APP_ConfirmReplaceFile")))
            return fileName;
        suggestion = fileName;
    }
}
