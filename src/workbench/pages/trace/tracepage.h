#pragma once
// The Trace page: records the traffic the door station observes on the bus. While tracing,
// a 100 ms timer takes the records that arrived and appends them to the table in one batch,
// numbered in arrival order. The grid can be filtered and follows new rows until the user
// scrolls up; the table can be cleared, exported (TAB-separated text, or CSV with
// millisecond times) and printed.

#include "bus/tracerecords.h"
#include "workbench/operations/bustrace.h"
#include "workbench/workbenchpage.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;
class TDataSetTableModel;
class TMemoryTable;
class TReport;

class TTracePage : public TWorkbenchPage
{
    Q_OBJECT
public:
    static constexpr int TraceIntervalMs = 100;

    explicit TTracePage(TWorkbenchContext &context, QWidget *parent = nullptr);
    ~TTracePage() override;

    void ApplyLanguage() override;
    bool ShowsUpload() const override { return false; }
    // Leaving while a stop is due runs Stop Trace first; the page stays when it fails.
    bool CanLeave() override;

    // The buttons' actions (run as user actions).
    void StartTrace();
    void StopTrace();
    void ClearTrace();
    void Export();
    void ExportCsv();
    void Print();

    TTraceState State() const { return FTrace.State(); }
    TMemoryTable &Query_Trace() const { return *FQuery; }
    QTimer *TraceTimer() const { return FTraceTimer; }
    // Appends records as rows in one grid update (what a timer tick does with its batch).
    void AppendRecords(const TTraceRecordList &records);
    // Lines of the TXT export (header first) and of the CSV export.
    QStringList ExportLines() const;
    QStringList CsvLines() const;
    TReport TraceReport() const;

private:
    void BuildDesign();
    void DeclareFields();
    void TraceTimerTick();
    void UpdateButtons();
    void ApplyFilter();
    // Rows recorded before a language change say their status in the new language too.
    void RewordStatuses();
    // Saves the export's lines (the captions first) where the user chooses.
    void SaveLines(const QString &title, const QString &filter, const QString &suffix, const QStringList &lines);
    QStringList Captions() const;
    int TimeColumnWidth() const;
    // The captions and one line per row, each joined by join.
    QStringList Lines(QString (*join)(const QStringList &), const QString &timeFormat) const;
    // The seven texts of a stored row, with the time in timeFormat (empty: as the grid shows it).
    QStringList RowTexts(int row, const QString &timeFormat) const;
    bool HasRows() const;

    TBusTrace FTrace;
    TMemoryTable *FQuery = nullptr;
    TDataSetTableModel *FModel = nullptr;
    QSortFilterProxyModel *FFilter = nullptr;
    QTimer *FTraceTimer = nullptr;
    // The grid shows the newest row as rows arrive (until the user scrolls up).
    bool FFollowNewRows = true;
    // The status words the rows hold (those of the language they were recorded in).
    QString FSucceededWord;
    QString FTestWord;

    QPushButton *Btn_StartTrace = nullptr;
    QPushButton *Btn_StopTrace = nullptr;
    QPushButton *Btn_ClearTrace = nullptr;
    QPushButton *Btn_PrintTrace = nullptr;
    QPushButton *Btn_ExportTrace = nullptr;
    QPushButton *Btn_ExportTraceCsv = nullptr;
    QComboBox *CB_TraceFilterColumn = nullptr;
    QLineEdit *Edit_TraceFilter = nullptr;
    QTableView *Grid_Trace = nullptr;
};
