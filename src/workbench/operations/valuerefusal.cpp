#include "workbench/operations/valuerefusal.h"

#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "workbench/operations/stationcompare.h"

namespace {

QString RefusedLine(const QString &caption, const QString &value, const QString &allowed)
{
    return FillPlaceholders(Text(u"APP_ValueRefused"), {caption, value, allowed});
}

} // namespace

QStringList RefusedValues(const TDevice_VQL27X &device, TValueGroup group, char paramVer)
{
    QStringList lines;
    for (const TStationValue &value : StationValues()) {
        const qint32 number = device.*value.Field;
        if (value.Group != group || !value.SentTo(paramVer) || number == UnknownValue || value.Allows(number))
            continue;
        lines.append(RefusedLine(CaptionWithoutColon(value.CaptionKey), ValueText(value, number), AllowedText(value)));
    }
    return lines;
}

QStringList RefusedNameListEntries(const TNameList &names, char paramVer)
{
    QStringList lines;
    for (size_t i = 0; i < names.size(); ++i) {
        const TNameListItem &entry = names[i];
        if (entry.OwnerName.isEmpty())
            continue; // never sent
        const QString row = FillPlaceholders(Text(u"APP_CompareRoomTableRow"), {QString::number(i + 1)});
        for (const TRoomTableValue &value : RoomTableValues()) {
            if (!value.Sent)
                continue;
            if (const QString allowed = value.Refusal(entry, paramVer); !allowed.isEmpty())
                lines.append(RefusedLine(row + QStringLiteral(": ") + CaptionWithoutColon(value.CaptionKey),
                                         value.ValueText(entry), allowed));
        }
    }
    return lines;
}

std::optional<EOperationFailure> ValuesRefusal(const QStringList &lines)
{
    if (lines.isEmpty())
        return std::nullopt;
    return EOperationFailure::WithLines(QStringLiteral("APP_ValuesRefused"), lines);
}
