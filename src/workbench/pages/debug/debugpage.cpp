#include "workbench/pages/debug/debugpage.h"

#include "device/monitorname.h"
#include "settings/programoptions.h"
#include "shell/uiaction.h"
#include "forms/rangespinbox.h"
#include "forms/workframewidgets.h"
#include "griddata/floatfield.h"
#include "griddata/integerfield.h"
#include "griddata/memorytable.h"
#include "griddata/view/datasettablemodel.h"
#include "griddata/view/imagecombodelegate.h"
#include "griddata/widestringfield.h"
#include "i18n/textcatalogue.h"
#include "workbench/busmap/busmapreportpicture.h"
#include "workbench/captionsbyname.h"
#include "workbench/operationscope.h"
#include "workbench/rangecheck.h"
#include "workbench/pages/debug/busmapwidget.h"
#include "workbench/pages/grids/readonlygrid.h"
#include "workbench/documentnames.h"
#include "workbench/reports/exportheader.h"
#include "workbench/reports/report.h"
#include "workbench/reports/textexport.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString TableName = QStringLiteral("Query_Debug");
const QString ExportFilter = QStringLiteral("TXT File (*.TXT)");
const QString ExportSuffix = QStringLiteral("TXT");

// The grid's columns; FDDip is kept in the table (and printed) but not shown.
const QStringList GridFields = {QStringLiteral("Address"), QStringLiteral("RoomNo"), QStringLiteral("Name"),
                                QStringLiteral("Online"), QStringLiteral("WorkVoltage"),
                                QStringLiteral("StandbyVoltage")};

// The small picture beside a monitor's state word: a dot in the state's colour.
QIcon StateIcon(const QColor &colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(130));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1, 1, 10, 10));
    return QIcon(pixmap);
}

TRangeSpinBox *NewAddressEditor(QWidget *parent, const char *name, int value)
{
    TRangeSpinBox *editor = NewSpinEdit(parent, name, FirstMonitorAddress, LastMonitorAddress);
    editor->setValue(value);
    editor->setMinimumWidth(60);
    return editor;
}

} // namespace

TDebugPage::TDebugPage(TWorkbenchContext &context, QWidget *parent) : TWorkbenchPage(context, parent)
{
    setObjectName(QStringLiteral("Page_Debug"));
    FQuery = new TMemoryTable(this);
    FQuery->setObjectName(TableName);
    DeclareFields();
    FMap.SetThreshold(LowVoltageThreshold());
    BuildDesign();
    ShowVoltageColumns(false);

    connect(Btn_OnlineCheck, &QPushButton::clicked, this, UiSlot([this] { OnlineCheck(); }));
    connect(Btn_Diagnose, &QPushButton::clicked, this, UiSlot([this] { Diagnose(); }));
    connect(Btn_ExportDebug, &QPushButton::clicked, this, UiSlot([this] { Export(); }));
    connect(Btn_PrintDebug, &QPushButton::clicked, this, UiSlot([this] { Print(); }));
    // Before the first scan the map shows the range about to be scanned.
    for (TRangeSpinBox *editor : {Edit_StartAddr, Edit_EndAddr})
        connect(editor, &QSpinBox::valueChanged, this, [this] {
            if (!FQuery->Active())
                ShowMap();
        });
    connect(Edit_LowVoltage, &QDoubleSpinBox::valueChanged, this, &TDebugPage::LowVoltageChanged);
    connect(Map_Bus, &TBusMapWidget::TileClicked, this, &TDebugPage::SelectRowOf);
    ApplyLanguage();
}

TDebugPage::~TDebugPage() = default;

void TDebugPage::DeclareFields()
{
    FQuery->AddField<TWideStringField>(QStringLiteral("Address"), 2);
    FQuery->AddField<TWideStringField>(QStringLiteral("RoomNo"), 10);
    FQuery->AddField<TWideStringField>(QStringLiteral("Name"), 20);
    FQuery->AddField<TWideStringField>(QStringLiteral("FDDip"), 10);
    FQuery->AddField<TFloatField>(QStringLiteral("WorkVoltage"));
    FQuery->AddField<TFloatField>(QStringLiteral("StandbyVoltage"));
    FQuery->AddField<TIntegerField>(QStringLiteral("Online"));
}

void TDebugPage::BuildDesign()
{
    QLabel *caption = NewLabel(this, "Label_PDebugUserCode", QStringLiteral("User Code"));
    Edit_StartAddr = NewAddressEditor(this, "Edit_StartAddr", FirstMonitorAddress);
    caption->setBuddy(Edit_StartAddr);
    Edit_EndAddr = NewAddressEditor(this, "Edit_EndAddr", 8);
    Btn_OnlineCheck = NewButton(this, "Btn_OnlineCheck", QStringLiteral("Online Check "));
    Btn_Diagnose = NewButton(this, "Btn_Diagnose", QStringLiteral("Diagnose"));
    Btn_PrintDebug = NewButton(this, "Btn_PrintDebug", QStringLiteral("Print"));
    Btn_ExportDebug = NewButton(this, "Btn_ExportDebug", QStringLiteral("Export"));

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(caption);
    top->addWidget(Edit_StartAddr);
    top->addWidget(new QLabel(QStringLiteral("-"), this));
    top->addWidget(Edit_EndAddr);
    top->addSpacing(16);
    for (QPushButton *button : {Btn_OnlineCheck, Btn_Diagnose, Btn_PrintDebug, Btn_ExportDebug})
        top->addWidget(button);
    top->addStretch(1);

    Label_PLowVoltage = NewLabel(this, "Label_PLowVoltage", QStringLiteral("Low voltage below"));
    Edit_LowVoltage = new TRangeDoubleSpinBox(MinLowVoltage, MaxLowVoltage, this);
    Edit_LowVoltage->setObjectName(QStringLiteral("Edit_LowVoltage"));
    Edit_LowVoltage->setDecimals(LowVoltageDecimals);
    Edit_LowVoltage->setSingleStep(0.5);
    Edit_LowVoltage->setValue(FMap.Threshold());
    Label_PLowVoltage->setBuddy(Edit_LowVoltage);
    // A row of its own: the buttons above need their room in every language.
    // The range flags under the buttons' row, which has no room for them in every language.
    auto *flags = new QHBoxLayout;
    flags->setSpacing(16);
    flags->addWidget(Edit_StartAddr->RangeFlag());
    flags->addWidget(Edit_EndAddr->RangeFlag());
    flags->addStretch(1);

    auto *threshold = new QHBoxLayout;
    threshold->setSpacing(8);
    threshold->addWidget(Label_PLowVoltage);
    threshold->addWidget(Edit_LowVoltage);
    threshold->addWidget(Edit_LowVoltage->RangeFlag());
    threshold->addStretch(1);

    Map_Bus = new TBusMapWidget(FMap, this);

    FModel = new TDataSetTableModel(*FQuery, GridFields, this);
    Grid_Debug = NewReadOnlyGrid(this, "Grid_Debug");
    Grid_Debug->setModel(FModel);
    FStateDelegate = new TImageComboDelegate(Grid_Debug);
    FStateDelegate->AddItem(QStringLiteral("0"), QStringLiteral("Online"), StateIcon(QColor(0x2e, 0xa0, 0x43)));
    FStateDelegate->AddItem(QStringLiteral("1"), QStringLiteral("Offline"), StateIcon(QColor(0x9a, 0xa0, 0xa6)));
    FStateDelegate->AddItem(QStringLiteral("2"), QStringLiteral("Error"), StateIcon(QColor(0xd9, 0x30, 0x25)));
    Grid_Debug->setItemDelegateForColumn(FModel->ColumnOfField(QStringLiteral("Online")), FStateDelegate);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addLayout(flags);
    layout->addLayout(threshold);
    layout->addWidget(Map_Bus);
    layout->addWidget(Grid_Debug, 1);
}

void TDebugPage::ApplyLanguage()
{
    SetCaptionsByName(this, {u"Label_PDebugUserCode", u"Btn_OnlineCheck", u"Btn_Diagnose", u"Btn_PrintDebug",
                               u"Btn_ExportDebug", u"Label_PLowVoltage"});
    for (TRangeSpinBox *editor : {Edit_StartAddr, Edit_EndAddr})
        editor->UpdateRangeFlag();
    Edit_LowVoltage->SetUnit(u' ' + Text(u"Label_UnitVolts"));
    // The range's second editor and the table have no label of their own.
    SetAccessibleCaption(Edit_EndAddr, Text(u"Label_PDebugUserCode"));
    SetAccessibleCaption(Grid_Debug, Text(u"Label_PageDebug"));
    ApplyFieldLabels(*FQuery);
    for (const char *name : {"WorkVoltage", "StandbyVoltage"})
        static_cast<TFloatField &>(FQuery->FieldByName(QString::fromLatin1(name)))
            .SetDisplayUnit(u' ' + Text(u"Label_UnitVolts"));
    SetColumnWidths(Grid_Debug, {90, 120, 200, 110, 130, 130});
    FStateDelegate->SetItemText(QStringLiteral("0"), Text(u"APP_Online"));
    FStateDelegate->SetItemText(QStringLiteral("1"), Text(u"APP_Offline"));
    FStateDelegate->SetItemText(QStringLiteral("2"), Text(u"APP_ReadError"));
    Grid_Debug->viewport()->update();
    ShowMap();
}

void TDebugPage::OnlineCheck()
{
    Scan(TBusScanKind::OnlineCheck);
}

void TDebugPage::Diagnose()
{
    Scan(TBusScanKind::Diagnose);
}

void TDebugPage::Scan(TBusScanKind kind)
{
    TDeviceLink &link = Context().Link();
    RequireLinkedStation(Context());
    RefuseOutOfRange({{u"Label_PDebugUserCode", Edit_StartAddr}, {u"Label_PDebugUserCode", Edit_EndAddr}});
    FQuery->Close();
    FQuery->CreateDataSet();
    ShowVoltageColumns(kind == TBusScanKind::Diagnose);
    const int first = Edit_StartAddr->value();
    const int last = Edit_EndAddr->value();
    FMap.SetRange(first, last, FVoltagesShown);
    ShowMap();
    // Each answer shows as it comes; after a cancel or a failure the rows read are kept.
    auto scanned = AwaitDeviceOperation(Context(), [&] {
        ScanMonitors(link, kind, first, last, Context().Progress(), [this](const TMonitorScanResult &result) {
            QMetaObject::invokeMethod(this, [this, result] { AddResultRow(result); });
        });
    });
    FQuery->First();
    scanned.Take();
}

void TDebugPage::AddResultRow(const TMonitorScanResult &result)
{
    FQuery->Append();
    FQuery->FieldByName(QStringLiteral("Address")).SetAsString(QStringLiteral("%1").arg(result.Address, 2, 10, QLatin1Char('0')));
    FQuery->FieldByName(QStringLiteral("Online")).SetAsInteger(int(result.State));
    SetMonitorName();
    if (result.StandbyVoltage)
        FQuery->FieldByName(QStringLiteral("StandbyVoltage")).SetAsFloat(*result.StandbyVoltage);
    if (result.WorkVoltage)
        FQuery->FieldByName(QStringLiteral("WorkVoltage")).SetAsFloat(*result.WorkVoltage);
    FQuery->Post();
    ShowMap();
}

void TDebugPage::SetMonitorName()
{
    const TMonitorName name =
        MonitorNameOf(Context().Device().NameList, FQuery->FieldByName(QStringLiteral("Address")).AsString().toInt());
    FQuery->FieldByName(QStringLiteral("RoomNo")).SetAsString(name.RoomNo);
    FQuery->FieldByName(QStringLiteral("Name")).SetAsString(name.Name);
}

void TDebugPage::ShowMonitorNames()
{
    if (!HasResult())
        return;
    {
        const int current = FQuery->CurrentRow();
        const TControlsFreeze freeze(*FQuery);
        for (int row = 0; row < FQuery->RecordCount(); ++row) {
            FQuery->MoveTo(row);
            FQuery->Edit();
            SetMonitorName();
            FQuery->Post();
        }
        FQuery->MoveTo(std::max(current, 0));
    }
    ShowMap();
}

void TDebugPage::ShowMap()
{
    // A number typed outside the range is flagged on its editor; the map keeps to the range.
    const auto address = [](const TRangeSpinBox *editor) {
        return std::clamp(editor->value(), FirstMonitorAddress, LastMonitorAddress);
    };
    if (!FQuery->Active())
        FMap.SetRange(address(Edit_StartAddr), address(Edit_EndAddr), false);
    FMap.TakeRows(*FQuery, ShownFields());
    Map_Bus->ModelChanged();
}

void TDebugPage::LowVoltageChanged(double volts)
{
    // A number typed outside the range is flagged on its editor; the map and the settings
    // keep the last threshold inside it.
    if (!Edit_LowVoltage->InAllowedRange())
        return;
    FMap.SetThreshold(volts);
    SetLowVoltageThreshold(volts);
    Map_Bus->ModelChanged();
}

void TDebugPage::SelectRowOf(int address)
{
    const TBusMapTile *tile = FMap.TileOf(address);
    if (!tile || tile->Row < 0)
        return;
    Grid_Debug->selectRow(tile->Row);
    Grid_Debug->scrollTo(FModel->index(tile->Row, 0));
}

QStringList TDebugPage::ShownFields() const
{
    QStringList fields;
    for (const QString &name : GridFields)
        if (!Grid_Debug->isColumnHidden(FModel->ColumnOfField(name)))
            fields.append(name);
    return fields;
}

void TDebugPage::ShowVoltageColumns(bool shown)
{
    FVoltagesShown = shown;
    for (const char *name : {"WorkVoltage", "StandbyVoltage"})
        Grid_Debug->setColumnHidden(FModel->ColumnOfField(QString::fromLatin1(name)), !shown);
}

bool TDebugPage::HasResult() const
{
    return FQuery->Active() && !FQuery->IsEmpty();
}

QString TDebugPage::StateWord(int online)
{
    switch (online) {
    case int(TMonitorState::Online):
        return Text(u"APP_Online");
    case int(TMonitorState::Offline):
        return Text(u"APP_Offline");
    default:
        return Text(u"APP_ReadError");
    }
}

QStringList TDebugPage::ExportFields() const
{
    if (FVoltagesShown)
        return {QStringLiteral("Address"), QStringLiteral("RoomNo"), QStringLiteral("Name"),
                QStringLiteral("WorkVoltage"), QStringLiteral("StandbyVoltage"), QStringLiteral("Online")};
    return {QStringLiteral("Address"), QStringLiteral("RoomNo"), QStringLiteral("Name"), QStringLiteral("Online")};
}

QStringList TDebugPage::ExportLines() const
{
    if (!HasResult())
        return {};
    const QStringList fields = ExportFields();
    QStringList header;
    for (const QString &name : fields)
        header.append(FQuery->FieldByName(name).DisplayLabel());
    QStringList lines{TabSeparatedLine(header)};
    const TField &online = FQuery->FieldByName(QStringLiteral("Online"));
    for (int row = 0; row < FQuery->RecordCount(); ++row) {
        QStringList cells;
        for (const QString &name : fields) {
            const TField &field = FQuery->FieldByName(name);
            const QVariant value = FQuery->DisplayRowValue(row, field.Index());
            cells.append(&field == &online ? StateWord(value.toInt()) : field.TextOf(value));
        }
        lines.append(TabSeparatedLine(cells));
    }
    return lines;
}

void TDebugPage::Export()
{
    if (!HasResult())
        return;
    const QString title = Text(FVoltagesShown ? u"Title_ExportDiagnose" : u"Title_ExportOnline");
    const TDevice_VQL27X &device = Context().Device();
    if (ExportLinesAs(window(), TFileKind::DebugExport, title, ExportFilter, ExportSuffix,
                      SuggestedFileName(device, ExportSuffix, QDate::currentDate()), ExportLines()))
        FQuery->First();
}

TReport TDebugPage::ResultReport() const
{
    TReportTemplate layout = FVoltagesShown ? DiagnoseReportTemplate() : OnlineReportTemplate();
    layout.ApplyLanguage();
    QStringList fields = {QStringLiteral("Address"), QStringLiteral("RoomNo"), QStringLiteral("Name"),
                          QStringLiteral("FDDip")};
    if (FVoltagesShown)
        fields << QStringLiteral("WorkVoltage") << QStringLiteral("StandbyVoltage");
    QList<QStringList> rows;
    if (FQuery->Active()) {
        const int online = FQuery->FieldByName(QStringLiteral("Online")).Index();
        for (int row = 0; row < FQuery->RecordCount(); ++row) {
            QStringList cells;
            for (const QString &name : fields) {
                const TField &field = FQuery->FieldByName(name);
                cells.append(field.TextOf(FQuery->DisplayRowValue(row, field.Index())));
            }
            cells.append(StateWord(FQuery->DisplayRowValue(row, online).toInt()));
            rows.append(cells);
        }
    }
    if (!FVoltagesShown)
        return TReport(std::move(layout), std::move(rows));
    return TReport(std::move(layout), std::move(rows), std::make_shared<TBusMapReportPicture>(FMap));
}

void TDebugPage::Print()
{
    if (!HasResult())
        return;
    FQuery->First();
    TReport report = ResultReport();
    report.SetHeaderText(ExportHeaderText(ExportHeaderOf(Context().Device())));
    ShowReport(report, window());
}
