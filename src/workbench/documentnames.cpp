#include "workbench/documentnames.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// The model prefix every station of this tool reports; the name of last resort.
const QString FallbackName = QStringLiteral("VQL27X");
// Long enough for any two names of 20 characters and a date; short enough for old folders.
constexpr qsizetype MaxBaseLength = 80;

QString JoinKnown(const QStringList &parts, const QString &separator)
{
    QStringList known;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            known.append(part.trimmed());
    return known.join(separator);
}

// Path separators, wildcards, quotes and control characters are out: the name the user
// typed into the device must not choose a folder or a device file.
QString FileNameSafe(const QString &name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name)
        safe.append(c.category() == QChar::Other_Control || forbidden.contains(c) ? QChar(u' ') : c);
    safe = safe.simplified();
    // No hidden file, nor a name ending in a dot (refused on some systems).
    while (safe.startsWith(u'.') || safe.endsWith(u'.'))
        safe = safe.startsWith(u'.') ? safe.mid(1).trimmed() : safe.chopped(1).trimmed();
    return safe.left(MaxBaseLength).trimmed();
}

} // namespace

QString ProjectTitle(const TDevice_VQL27X &device)
{
    if (!device.ProjectName.trimmed().isEmpty())
        return device.ProjectName.trimmed();
    if (!device.DeviceFile.isEmpty())
        return QFileInfo(device.DeviceFile).completeBaseName();
    return {};
}

QString DeviceTitle(const TDevice_VQL27X &device)
{
    return JoinKnown({device.DeviceName, device.Model}, QStringLiteral(", "));
}

QString SuggestedFileName(const TDevice_VQL27X &device, const QString &suffix, const QDate &date)
{
    QString base = FileNameSafe(JoinKnown({device.ProjectName, device.DeviceName}, QStringLiteral(" - ")));
    if (base.isEmpty() && !device.DeviceFile.isEmpty())
        base = FileNameSafe(QFileInfo(device.DeviceFile).completeBaseName());
    if (base.isEmpty())
        base = FileNameSafe(device.Model);
    if (base.isEmpty())
        base = FallbackName;
    if (date.isValid())
        base += u' ' + date.toString(Qt::ISODate);
    return suffix.isEmpty() ? base : base + u'.' + suffix;
}
