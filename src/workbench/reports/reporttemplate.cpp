#include "workbench/reports/reporttemplate.h"

#include "i18n/textcatalogue.h"

namespace {
constexpr QStringView ObjectPrefix = u"Label_";
}

TReportTemplate::TReportTemplate(QString name, QString keyPrefix, const QString &title)
    : FName(std::move(name)), FKeyPrefix(std::move(keyPrefix))
{
    AddObject(TitleObject.toString(), title, true);
}

void TReportTemplate::AddObject(const QString &name, const QString &text, bool translated)
{
    FObjects.append({name, text, translated});
}

void TReportTemplate::AddColumn(const QString &headingObject, const QString &designText, double width, bool wrap)
{
    AddObject(headingObject, designText, true);
    FColumns.append({headingObject, width, wrap});
}

void TReportTemplate::AddFixedColumn(const QString &headingObject, const QString &text, double width)
{
    AddObject(headingObject, text, false);
    FColumns.append({headingObject, width, false});
}

QStringList TReportTemplate::ObjectNames() const
{
    QStringList names;
    for (const TTextObject &object : FObjects)
        names.append(object.Name);
    return names;
}

QString TReportTemplate::ObjectText(QStringView objectName) const
{
    for (const TTextObject &object : FObjects) {
        if (object.Name == objectName)
            return object.Text;
    }
    return {};
}

void TReportTemplate::ApplyLanguage()
{
    for (TTextObject &object : FObjects) {
        if (object.Translated && object.Name.startsWith(ObjectPrefix))
            object.Text = Text(QString(FKeyPrefix + object.Name.mid(ObjectPrefix.size())));
    }
}

TReportTemplate OnlineReportTemplate()
{
    TReportTemplate report(QStringLiteral("frxReport_Online"), QStringLiteral("Label_OnlineReport_"),
                           QStringLiteral("Online Check"));
    report.AddColumn(QStringLiteral("Label_UserCode"), QStringLiteral("User Code"), 1.2);
    report.AddColumn(QStringLiteral("Label_RoomNo"), QStringLiteral("Room No."), 1.4);
    report.AddColumn(QStringLiteral("Label_Name"), QStringLiteral("Name"), 2.4);
    report.AddColumn(QStringLiteral("Label_MonitorDip"), QStringLiteral("Monitor Dip"), 1.4);
    report.AddFixedColumn(QStringLiteral("Label_State"), QStringLiteral("Online"), 1.2);
    return report;
}

TReportTemplate DiagnoseReportTemplate()
{
    TReportTemplate report(QStringLiteral("frxReport_Diagnose"), QStringLiteral("Label_DiagnoseReport_"),
                           QStringLiteral("Diagnose"));
    report.AddColumn(QStringLiteral("Label_UserCode"), QStringLiteral("User Code"), 1.1);
    report.AddColumn(QStringLiteral("Label_RoomNo"), QStringLiteral("Room No."), 1.1);
    report.AddColumn(QStringLiteral("Label_Name"), QStringLiteral("Name"), 1.7);
    report.AddColumn(QStringLiteral("Label_Dip"), QStringLiteral("Dip"), 0.8);
    report.AddFixedColumn(QStringLiteral("Label_WorkVoltage"), QStringLiteral("Working Voltage"), 1.5);
    report.AddFixedColumn(QStringLiteral("Label_StandbyVoltage"), QStringLiteral("Standby Voltage"), 1.5);
    report.AddColumn(QStringLiteral("Label_Online"), QStringLiteral("Online"), 1);
    return report;
}

TReportTemplate TraceReportTemplate()
{
    TReportTemplate report(QStringLiteral("frxReport_Trace"), QStringLiteral("Label_TraceReport_"),
                           QStringLiteral("Trace"));
    report.AddColumn(QStringLiteral("Label_Number"), QStringLiteral("Number"), 0.8);
    report.AddColumn(QStringLiteral("Label_Time"), QStringLiteral("Time"), 0.95);
    report.AddColumn(QStringLiteral("Label_Statu"), QStringLiteral("Statu"), 0.85);
    report.AddColumn(QStringLiteral("Label_SourceAddr"), QStringLiteral("Source"), 0.75);
    report.AddColumn(QStringLiteral("Label_DestAddr"), QStringLiteral("Destination"), 1.1);
    report.AddColumn(QStringLiteral("Label_Code"), QStringLiteral("Code"), 0.6);
    report.AddColumn(QStringLiteral("Label_CmdData"), QStringLiteral("Command Data"), 3.4, true);
    return report;
}
