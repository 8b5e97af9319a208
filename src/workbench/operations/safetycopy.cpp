#include "workbench/operations/safetycopy.h"

#include "core/apppath.h"
#include "device/devicedata.h"
#include "device/devicefileerror.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/readall.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString KindPattern(const QString &kind, const QString &suffix)
{
    return kind + QStringLiteral("-*.") + suffix;
}

[[noreturn]] void FailWith(const QString &reason)
{
    throw EOperationFailure::WithLines(QStringLiteral("APP_SafetyCopyFailed"), {reason});
}

// The station's tags, for the copy's name.
QString StationTagsPart(TDeviceLink &link, TOperationProgress &progress)
{
    TDevice_VQL27X station;
    ReadProjectName(link, station, progress);
    ReadDeviceName(link, station, progress);
    return SafetyCopyTagsPart(station.ProjectName, station.DeviceName);
}

// A free name in the safety folder, which is made when missing.
QString NewCopyPath(const QString &kind, const QString &tags, const QString &suffix)
{
    const QString folder = SafetyCopyFolder();
    if (!QDir().mkpath(folder))
        FailWith(FillPlaceholders(Text(u"APP_SafetyCopyNotWritten"), {QDir::toNativeSeparators(folder)}));
    return SafetyCopyPath(folder, kind, tags, QDateTime::currentDateTime(), suffix);
}

} // namespace

QString SafetyCopyTagsPart(const QString &project, const QString &block)
{
    QStringList tags;
    for (const QString &tag : {project.trimmed(), block.trimmed()})
        if (!tag.isEmpty())
            tags.append(tag);
    QString part = tags.join(u'-').left(SafetyCopyTagChars);
    for (QChar &c : part)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    return part.isEmpty() ? QStringLiteral("station") : part;
}

QString SafetyCopyPath(const QString &folder, const QString &kind, const QString &tags, const QDateTime &time,
                       const QString &suffix)
{
    const QString stem = QDir(folder).filePath(kind + u'-' + tags + u'-' + time.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString path = stem + u'.' + suffix;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + u'-' + QString::number(n) + u'.' + suffix;
    return path;
}

void PruneSafetyCopies(const QString &folder, const QString &kind, const QString &suffix, int keep,
                       const QString &newest)
{
    // Newest first, by the time each was written; the copy just saved stays whatever the
    // clock said when the others were written.
    const QFileInfoList copies = QDir(folder).entryInfoList({KindPattern(kind, suffix)}, QDir::Files, QDir::Time);
    int kept = newest.isEmpty() ? 0 : 1;
    for (const QFileInfo &copy : copies) {
        if (!newest.isEmpty() && copy.absoluteFilePath() == QFileInfo(newest).absoluteFilePath())
            continue;
        if (kept < keep)
            ++kept;
        else
            QFile::remove(copy.filePath());
    }
}

QString SaveCardsSafetyCopy(TDeviceLink &link, TOperationProgress &progress)
{
    std::optional<TDeviceCards> cards;
    QString tags;
    try {
        tags = StationTagsPart(link, progress);
        cards = ReadDeviceCards(link, progress, u"APP_SavingCardsCopy");
    } catch (const EOperationCancelled &) {
        throw EOperationCancelled(QStringLiteral("APP_SafetyCopyCancelled"));
    } catch (const EOperationFailure &failure) {
        FailWith(FailureText(failure));
    }
    if (!cards)
        FailWith(Text(u"APP_NotSupportAccess"));
    if (cards->Cards.empty())
        return {};
    const QString path = NewCopyPath(QLatin1String(CardsCopyKind), tags, QLatin1String(CardsCopySuffix));
    try {
        TDevice_VQL27X::SaveCardList(cards->Cards, cards->MCard_Add, cards->MCard_Del, path);
    } catch (const EFileError &error) {
        FailWith(FillPlaceholders(Text(u"APP_SafetyCopyNotWritten"), {QDir::toNativeSeparators(path)}) + u' '
                 + error.UserText());
    }
    PruneSafetyCopies(QFileInfo(path).path(), QLatin1String(CardsCopyKind), QLatin1String(CardsCopySuffix),
                      SafetyCopiesKept, path);
    return path;
}
