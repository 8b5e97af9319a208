/*
 * Keeps the bus trace in an in-memory table of seven fields and shows it through a table model, a
 * case-insensitive filter proxy and a read-only grid. Start Trace starts the device trace and a
 * timer. Each tick moves the records that arrived into the table as one batch. Stop Trace takes
 * the last records before it stops the timer and the device. A language change rewords the
 * captions, the filter choices and the status words already stored. The exports and the report
 * read the table by stored row, so rows hidden by the filter are still written.
 */
#include "workbench/pages/trace/tracepage.h"

#include "shell/messagehelpers.h"
#include "shell/uiaction.h"
#include "forms/workframewidgets.h"
#include "griddata/integerfield.h"
#include "griddata/memorytable.h"
#include "griddata/timefield.h"
#include "griddata/view/datasettablemodel.h"
#include "griddata/widestringfield.h"
#include "i18n/textcatalogue.h"
#include "workbench/captionsbyname.h"
#include "workbench/operationscope.h"
#include "workbench/pages/grids/readonlygrid.h"
#include "workbench/documentnames.h"
#include "workbench/reports/exportheader.h"
#include "workbench/reports/report.h"
#include "workbench/reports/textexport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString TableName = QStringLiteral("Query_Trace");
// The column order for the grid model, the captions, every export line and the report rows;
// RowTexts walks this list, so each line has seven texts in this order.
const QStringList Fields = {QStringLiteral("No"),       QStringLiteral("TraceTime"), QStringLiteral("TransSucc"),
                            QStringLiteral("SrcAddr"),  QStringLiteral("DestAddr"),  QStringLiteral("TransCode"),
                            QStringLiteral("TransData")};
const QString TxtFilter = QStringLiteral("TXT File (*.TXT)");
const QString TxtSuffix = QStringLiteral("TXT");
const QString CsvFilter = QStringLiteral("CSV File (*.csv)");
const QString CsvSuffix = QStringLiteral("csv");
// The TXT export and the report write the time as the grid shows it (the locale's long
// time format), the CSV export with milliseconds.
const QString CsvTimeFormat = QStringLiteral("HH:mm:ss.zzz");

// The filter's choices: the whole row, or one column (by field name).
const QStringList FilterFields = {QString(), QStringLiteral("TransSucc"), QStringLiteral("SrcAddr"),
                                  QStringLiteral("DestAddr"), QStringLiteral("TransCode")};

} // namespace

TTracePage::TTracePage(TWorkbenchContext &context, QWidget *parent)
    : TWorkbenchPage(context, parent), FTrace(context.Link())
{
    setObjectName(QStringLiteral("Page_Trace"));
    // The table and its fields must exist before BuildDesign, because the grid model is built over
    // them; ApplyLanguage runs last because it needs both the fields and the grid.
    FQuery = new TMemoryTable(this);
    FQuery->setObjectName(TableName);
    DeclareFields();
    FQuery->CreateDataSet();
    BuildDesign();

    FTraceTimer = new QTimer(this);
    FTraceTimer->setObjectName(QStringLiteral("TraceTimer"));
    FTraceTimer->setInterval(TraceIntervalMs);
    connect(FTraceTimer, &QTimer::timeout, this, [this] { RunUiTick(this, [this] { TraceTimerTick(); }); });

    connect(Btn_StartTrace, &QPushButton::clicked, this, UiSlot([this] { StartTrace(); }));
    connect(Btn_StopTrace, &QPushButton::clicked, this, UiSlot([this] { StopTrace(); }));
    connect(Btn_ClearTrace, &QPushButton::clicked, this, UiSlot([this] { ClearTrace(); }));
    connect(Btn_ExportTrace, &QPushButton::clicked, this, UiSlot([this] { Export(); }));
    connect(Btn_ExportTraceCsv, &QPushButton::clicked, this, UiSlot([this] { ExportCsv(); }));
    connect(Btn_PrintTrace, &QPushButton::clicked, this, UiSlot([this] { Print(); }));
    connect(Edit_TraceFilter, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    connect(CB_TraceFilterColumn, &QComboBox::currentIndexChanged, this, [this] { ApplyFilter(); });
    // Following stays on while the bar is at its maximum. Scrolling up turns it off, and scrolling
    // back to the bottom turns it on again.
    connect(Grid_Trace->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { FFollowNewRows = value >= Grid_Trace->verticalScrollBar()->maximum(); });

    UpdateButtons();
    ApplyLanguage();
}

TTracePage::~TTracePage()
{
    // The grid's scroll bar moves while the children are taken down; this page is gone then.
    Grid_Trace->verticalScrollBar()->disconnect(this);
}

void TTracePage::DeclareFields()
{
    // The text fields are sized 20 for the status, 4 each for the addresses and the code, and 400
    // for the data.
    FQuery->AddField<TIntegerField>(QStringLiteral("No"));
    FQuery->AddField<TTimeField>(QStringLiteral("TraceTime"));
    FQuery->AddField<TWideStringField>(QStringLiteral("TransSucc"), 20);
    FQuery->AddField<TWideStringField>(QStringLiteral("SrcAddr"), 4);
    FQuery->AddField<TWideStringField>(QStringLiteral("DestAddr"), 4);
    FQuery->AddField<TWideStringField>(QStringLiteral("TransCode"), 4);
    FQuery->AddField<TWideStringField>(QStringLiteral("TransData"), 400);
}

void TTracePage::BuildDesign()
{
    Btn_StartTrace = NewButton(this, "Btn_StartTrace", QStringLiteral("Start Trace"));
    Btn_StopTrace = NewButton(this, "Btn_StopTrace", QStringLiteral("Stop Trace"));
    Btn_ClearTrace = NewButton(this, "Btn_ClearTrace", QStringLiteral("Clear Trace"));
    Btn_PrintTrace = NewButton(this, "Btn_PrintTrace", QStringLiteral("Print"));
    Btn_ExportTrace = NewButton(this, "Btn_ExportTrace", QStringLiteral("Export"));
    Btn_ExportTraceCsv = NewButton(this, "Btn_ExportTraceCsv", QStringLiteral("Export CSV"));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    for (QPushButton *button : {Btn_StartTrace, Btn_StopTrace, Btn_ClearTrace, Btn_PrintTrace, Btn_ExportTrace,
                                Btn_ExportTraceCsv})
        buttons->addWidget(button);
    buttons->addStretch(1);

    QLabel *filterCaption = NewLabel(this, "Label_PTraceFilter", QStringLiteral("Filter"));
    // The order of these entries must match FilterFields, since ApplyFilter maps the chosen index
    // through that list; ApplyLanguage replaces these texts.
    CB_TraceFilterColumn = NewFixedCombo(this, "CB_TraceFilterColumn",
                                         {QStringLiteral("All Columns"), QStringLiteral("Transfer Statu"),
                                          QStringLiteral("Source Address"), QStringLiteral("Destination Address"),
                                          QStringLiteral("Command Code")});
    CB_TraceFilterColumn->setMinimumContentsLength(16);
    Edit_TraceFilter = NewTextEdit(this, "Edit_TraceFilter");
    filterCaption->setBuddy(Edit_TraceFilter);
    Edit_TraceFilter->setClearButtonEnabled(true);
    auto *filter = new QHBoxLayout;
    filter->setSpacing(8);
    filter->addWidget(filterCaption);
    filter->addWidget(CB_TraceFilterColumn);
    filter->addWidget(Edit_TraceFilter, 1);

    FModel = new TDataSetTableModel(*FQuery, Fields, this);
    FFilter = new QSortFilterProxyModel(this);
    FFilter->setSourceModel(FModel);
    FFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Key column -1 matches the filter text in any column, which is the "All Columns" choice.
    FFilter->setFilterKeyColumn(-1);
    Grid_Trace = NewReadOnlyGrid(this, "Grid_Trace");
    Grid_Trace->setModel(FFilter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addLayout(buttons);
    layout->addLayout(filter);
    layout->addWidget(Grid_Trace, 1);
}

// Measures the widest expected time text plus the view's cell margins, with 100 px as the floor.
// With a text 80 px wide and a focus margin of 3, this gives 80 + 2*(3+1) = 88, so 100 is used.
int TTracePage::TimeColumnWidth() const
{
    // The locale's long time format (with AM/PM or a time zone in some) in full: a wide time
    // of day, and the cell's margins as the view lays them out.
    const QString widest = QLocale().toString(QTime(20, 58, 58), QLocale::LongFormat);
    const int margins = 2 * (Grid_Trace->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grid_Trace) + 1);
    return std::max(100, Grid_Trace->fontMetrics().horizontalAdvance(widest) + margins);
}

void TTracePage::ApplyLanguage()
{
    SetCaptionsByName(this, {u"Btn_StartTrace", u"Btn_StopTrace", u"Btn_ClearTrace", u"Btn_PrintTrace",
                             u"Btn_ExportTrace", u"Btn_ExportTraceCsv", u"Label_PTraceFilter"});
    SetAccessibleCaption(Grid_Trace, Text(u"Label_PageTrace"));
    // The field labels must be set before the filter choices are built, because choices 1 to 4 are
    // read from those labels.
    ApplyFieldLabels(*FQuery);
    RewordStatuses();
    SetColumnWidths(Grid_Trace, {60, TimeColumnWidth(), 110, 110, 140, 120});
    QStringList choices{Text(u"Label_TraceFilterAll")};
    for (int i = 1; i < FilterFields.size(); ++i)
        choices.append(FQuery->FieldByName(FilterFields.at(i)).DisplayLabel());
    const int chosen = CB_TraceFilterColumn->currentIndex();
    // With signals blocked, renaming the entries and restoring the same index does not rerun
    // ApplyFilter.
    const QSignalBlocker unchanged(CB_TraceFilterColumn);
    for (int i = 0; i < choices.size(); ++i)
        CB_TraceFilterColumn->setItemText(i, choices.at(i));
    CB_TraceFilterColumn->setCurrentIndex(chosen);
}

// Both old words start empty, so the first call only records the current words. In later calls, a
// row whose status equals one of the old words gets the matching new word. Rows with any other
// text are left alone, and the current row is restored afterwards.
void TTracePage::RewordStatuses()
{
    const QString succeeded = Text(u"APP_Succ");
    const QString test = Text(u"APP_Test");
    // Equal old words cannot tell the rows apart; they stay as they are then.
    if (FQuery->Active() && !FQuery->IsEmpty() && FSucceededWord != FTestWord
        && (succeeded != FSucceededWord || test != FTestWord)) {
        const int current = FQuery->CurrentRow();
        TControlsFreeze freeze(*FQuery);
        TField &status = FQuery->FieldByName(QStringLiteral("TransSucc"));
        for (FQuery->First(); !FQuery->Eof(); FQuery->Next()) {
            const QString word = status.AsString();
            if (word != FSucceededWord && word != FTestWord)
                continue;
            FQuery->Edit();
            status.SetAsString(word == FSucceededWord ? succeeded : test);
            FQuery->Post();
        }
        FQuery->MoveTo(current);
    }
    FSucceededWord = succeeded;
    FTestWord = test;
}

void TTracePage::UpdateButtons()
{
    // Start is enabled exactly when Stop is not, so only one of them can be pressed.
    Btn_StartTrace->setEnabled(!FTrace.CanStop());
    Btn_StopTrace->setEnabled(FTrace.CanStop());
}

void TTracePage::StartTrace()
{
    // The station link is checked before anything else, and the timer starts only after the device
    // trace has been started.
    RequireLinkedStation(Context());
    RunDeviceOperation(Context(), [this] { FTrace.Start(); });
    FTraceTimer->start();
    UpdateButtons();
}

void TTracePage::StopTrace()
{
    // What arrived up to now was seen while tracing: it goes into the table, not away.
    if (FTrace.State() == TTraceState::Tracing)
        AppendRecords(FTrace.TakeRecords());
    // The timer stops before the device stop, so no tick takes records during or after it.
    FTraceTimer->stop();
    const bool stopped = RunDeviceOperation(Context(), [this] { return FTrace.Stop(); });
    UpdateButtons();
    // If Stop fails, FTrace may still report CanStop; the buttons then keep Stop enabled so the
    // user can try again.
    if (!stopped)
        ShowInfo(Text(u"APP_StopTraceAgain"));
}

bool TTracePage::CanLeave()
{
    // Returns true when there was nothing to stop or the stop succeeded. Otherwise TPageSwitch
    // keeps this page in front.
    if (FTrace.CanStop())
        StopTrace();
    return !FTrace.CanStop();
}

void TTracePage::TraceTimerTick()
{
    AppendRecords(FTrace.TakeRecords());
}

void TTracePage::AppendRecords(const TTraceRecordList &records)
{
    // An empty batch neither adds rows nor scrolls the grid.
    if (records.empty())
        return;
    // The fields are looked up once per batch rather than once per row. The status words come from
    // the current language, which matches what RewordStatuses tracks.
    TField &no = FQuery->FieldByName(QStringLiteral("No"));
    TField &time = FQuery->FieldByName(QStringLiteral("TraceTime"));
    TField &status = FQuery->FieldByName(QStringLiteral("TransSucc"));
    TField &source = FQuery->FieldByName(QStringLiteral("SrcAddr"));
    TField &destination = FQuery->FieldByName(QStringLiteral("DestAddr"));
    TField &code = FQuery->FieldByName(QStringLiteral("TransCode"));
    TField &data = FQuery->FieldByName(QStringLiteral("TransData"));
    const QString succeeded = Text(u"APP_Succ");
    const QString test = Text(u"APP_Test");
    FQuery->AppendRows(int(records.size()), [&](int index) {
        const TDeviceCmd_91_R &record = *records.at(size_t(index));
        // The number is the row count plus one at the moment the row is filled; after ClearTrace
        // the count, and with it the numbering, restart from an empty table.
        no.SetAsInteger(FQuery->RecordCount() + 1);
        time.SetAsTime(record.CmdTime);
        status.SetAsString(record.Succeeded() ? succeeded : test);
        source.SetAsString(record.SrcAddr);
        destination.SetAsString(record.DestAddr);
        code.SetAsString(record.TransCode);
        data.SetAsString(record.TransData);
    });
    if (FFollowNewRows)
        Grid_Trace->scrollToBottom();
}

void TTracePage::ApplyFilter()
{
    // value() returns an empty name for index 0 and for an index out of range such as -1, and
    // either one means all columns. For example, index 2 gives SrcAddr, and the filter uses that
    // field's model column.
    const QString field = FilterFields.value(CB_TraceFilterColumn->currentIndex());
    FFilter->setFilterKeyColumn(field.isEmpty() ? -1 : FModel->ColumnOfField(field));
    FFilter->setFilterFixedString(Edit_TraceFilter->text());
}

void TTracePage::ClearTrace()
{
    // Closing and recreating the table leaves it empty with its fields intact. Tracing itself
    // keeps running, so the next tick fills the empty table.
    FQuery->Close();
    FQuery->CreateDataSet();
    FFollowNewRows = true;
}

bool TTracePage::HasRows() const
{
    return FQuery->Active() && !FQuery->IsEmpty();
}

QStringList TTracePage::Captions() const
{
    // The display labels follow the language, so export headers use the captions the grid shows.
    QStringList captions;
    for (const QString &name : Fields)
        captions.append(FQuery->FieldByName(name).DisplayLabel());
    return captions;
}

QStringList TTracePage::RowTexts(int row, const QString &timeFormat) const
{
    QStringList texts;
    for (const QString &name : Fields) {
        const TField &field = FQuery->FieldByName(name);
        // Rows are read by index in stored order, not through the filter proxy.
        const QVariant value = FQuery->DisplayRowValue(row, field.Index());
        if (field.DataType() != TFieldType::ftTime)
            texts.append(field.TextOf(value));
        else if (timeFormat.isEmpty())
            texts.append(field.DisplayTextOf(value));
        else
            texts.append(value.toTime().toString(timeFormat));
    }
    return texts;
}

QStringList TTracePage::Lines(QString (*join)(const QStringList &), const QString &timeFormat) const
{
    // An empty table gives no lines at all, not even the caption line.
    if (!HasRows())
        return {};
    QStringList lines{join(Captions())};
    for (int row = 0; row < FQuery->RecordCount(); ++row)
        lines.append(join(RowTexts(row, timeFormat)));
    return lines;
}

QStringList TTracePage::ExportLines() const
{
    return Lines(TabSeparatedLine, QString());
}

QStringList TTracePage::CsvLines() const
{
    return Lines(CsvSeparatedLine, CsvTimeFormat);
}

void TTracePage::SaveLines(const QString &title, const QString &filter, const QString &suffix,
                           const QStringList &lines)
{
    const TDevice_VQL27X &device = Context().Device();
    // The file name is suggested from the device, the suffix and today's date. After a save that
    // succeeds, the table moves back to its first row.
    if (ExportLinesAs(window(), TFileKind::TraceExport, title, filter, suffix,
                      SuggestedFileName(device, suffix, QDate::currentDate()), lines))
        FQuery->First();
}

void TTracePage::Export()
{
    if (HasRows())
        SaveLines(Text(u"Title_ExportTrace"), TxtFilter, TxtSuffix, ExportLines());
}

void TTracePage::ExportCsv()
{
    if (HasRows())
        SaveLines(Text(u"Title_ExportTraceCsv"), CsvFilter, CsvSuffix, CsvLines());
}

TReport TTracePage::TraceReport() const
{
    TReportTemplate layout = TraceReportTemplate();
    layout.ApplyLanguage();
    QList<QStringList> rows;
    // A closed table gives a report with the layout and no rows. The times use the grid's format.
    if (FQuery->Active()) {
        rows.reserve(FQuery->RecordCount());
        for (int row = 0; row < FQuery->RecordCount(); ++row)
            rows.append(RowTexts(row, QString()));
    }
    return TReport(std::move(layout), std::move(rows));
}

void TTracePage::Print()
{
    if (!HasRows())
        return;
    TReport report = TraceReport();
    // The report header is built from the linked device's export header.
    report.SetHeaderText(ExportHeaderText(ExportHeaderOf(Context().Device())));
    ShowReport(report, window());
}
