#include "app/applicationtitle.h"

#include "i18n/textcatalogue.h"

#include <QGuiApplication>

QString ApplicationTitleFor(const QString &documentName)
{
    return Text(u"ApplicationTitle") + QStringLiteral(" - ") + documentName;
}

void SetApplicationTitle(const QString &title)
{
    // Window captions that end with this text get nothing appended by the window system
    // integration, so the caption reads exactly as set.
    QGuiApplication::setApplicationDisplayName(title);
}

QString ApplicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}
