#include "workbench/operations/safetycopy.h"

#include "core/apppath.h"
#include "device/devicedata.h"
#include "device/devicefileerror.h"
#include "griddata/memorytable.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "roomtable/roomtablecsv.h"
#include "roomtable/roomtabledataset.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/operationfailure.h"
#include "workbench/operations/readall.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <functional>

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

QString NotWritten(const QString &path)
{
    return FillPlaceholders(Text(u"APP_SafetyCopyNotWritten"), {QDir::toNativeSeparators(path)});
}

// Progress for the reads of a safety copy: their own tips and steps would hide the copy's
// tip and run the bar of the operation around it; a cancel still reaches them.
class TTipKeptProgress : public TOperationProgress
{
public:
    explicit TTipKeptProgress(const TOperationProgress &outer) : FOuter(outer) {}
    void SetRange(int, int) override {}
    void Step(int) override {}
    void SetTip(const QString &) override {}
    bool CancelRequested() const override { return FOuter.CancelRequested(); }

private:
    const TOperationProgress &FOuter;
};

// A free name in the safety folder, which is made when missing.
QString NewCopyPath(const QString &kind, const QString &tags, const QString &suffix)
{
    const QString folder = SafetyCopyFolder();
    if (!QDir().mkpath(folder))
        FailWith(NotWritten(folder));
    return SafetyCopyPath(folder, kind, tags, QDateTime::currentDateTime(), suffix);
}

// The station's tags and what read gets (false: nothing to lose, no copy), then write into a
// new copy's path and the oldest copies of its kind pruned. Any failure of the reads is the
// copy's failure, and a cancel the copy's cancel: the station is still as it was.
QString SaveSafetyCopy(TDeviceLink &link, TOperationProgress &progress, const QString &kind, const QString &suffix,
                       const std::function<bool()> &read, const std::function<void(const QString &)> &write)
{
    QString tags;
    bool anything = false;
    try {
        tags = StationTagsPart(link, progress);
        anything = read();
    } catch (const EOperationCancelled &) {
        throw EOperationCancelled(QStringLiteral("APP_SafetyCopyCancelled"));
    } catch (const EOperationFailure &failure) {
        FailWith(FailureText(failure));
    }
    if (!anything)
        return {};
    const QString path = NewCopyPath(kind, tags, suffix);
    write(path);
    PruneSafetyCopies(QFileInfo(path).path(), kind, suffix, SafetyCopiesKept, path);
    return path;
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
    const auto read = [&] {
        cards = ReadDeviceCards(link, progress, u"APP_SavingCardsCopy");
        if (!cards)
            throw EOperationFailure(QStringLiteral("APP_NotSupportAccess"));
        return !cards->Cards.empty();
    };
    const auto write = [&](const QString &path) {
        try {
            TDevice_VQL27X::SaveCardList(cards->Cards, cards->MCard_Add, cards->MCard_Del, path);
        } catch (const EFileError &error) {
            FailWith(NotWritten(path) + u' ' + error.UserText());
        }
    };
    return SaveSafetyCopy(link, progress, QLatin1String(CardsCopyKind), QLatin1String(CardsCopySuffix), read, write);
}

QString SaveRoomTableSafetyCopy(TDeviceLink &link, TOperationProgress &progress)
{
    TNameList names;
    const auto read = [&] {
        progress.SetTip(Text(u"APP_SavingNamesCopy"));
        TTipKeptProgress keepingTip(progress);
        names = ReadNameList(link, keepingTip);
        return !names.empty();
    };
    const auto write = [&](const QString &path) {
        TMemoryTable table;
        DeclareRoomTableFields(table);
        ShowNameList(table, names);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(RoomTableToCsv(table)) < 0 || !file.commit())
            FailWith(NotWritten(path) + u' ' + file.errorString());
    };
    return SaveSafetyCopy(link, progress, QLatin1String(RoomTableCopyKind), QLatin1String(RoomTableCopySuffix), read,
                          write);
}
