#include "workbench/reports/exportheader.h"

#include "i18n/textcatalogue.h"
#include "workbench/documentnames.h"

#include <QList>

#include <utility>

namespace {

QList<std::pair<QString, QString>> HeaderFields(const TExportHeader &header)
{
    return {{Text(u"Label_ExportDate"), header.When.date().toString(Qt::ISODate)},
            {Text(u"Label_ExportTime"), header.When.time().toString(QStringLiteral("HH:mm:ss"))},
            {Text(u"Label_ExportProject"), header.Project},
            {Text(u"Label_ExportDevice"), header.Device}};
}

} // namespace

TExportHeader ExportHeaderOf(const TDevice_VQL27X &device, const QDateTime &when)
{
    return {when, ProjectTitle(device), DeviceTitle(device)};
}

QString ExportHeaderText(const TExportHeader &header)
{
    QStringList parts;
    for (const auto &[label, value] : HeaderFields(header))
        parts.append(label + QStringLiteral(": ") + value);
    return parts.join(QStringLiteral("   "));
}
