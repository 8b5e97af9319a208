#include "app/messagehelpers.h"

#include "app/silentabort.h"
#include "i18n/textcatalogue.h"

#include <QApplication>

QWidget *GetMessageOwner()
{
    return QApplication::activeWindow();
}

void ShowErrorAndAbort(const QString &text)
{
    ShowError(text);
    Abort();
}

void ShowError(const QString &text)
{
    UserPrompter().Message(GetMessageOwner(), TMessageKind::Error, Text(u"APP_ErrorTitle"), text);
}

void ShowInfo(const QString &text)
{
    UserPrompter().Message(GetMessageOwner(), TMessageKind::Info, QString(), text);
}

bool ConfirmYesNo(const QString &text)
{
    return UserPrompter().Message(GetMessageOwner(), TMessageKind::ConfirmYesNo, Text(u"APP_ConfirmTitle"), text) == IDYES;
}

int ConfirmYesNoCancel(const QString &text)
{
    return UserPrompter().Message(GetMessageOwner(), TMessageKind::ConfirmYesNoCancel, Text(u"APP_ConfirmTitle"), text);
}
