#pragma once
// The Debug page: which indoor monitors of an address range answer the door station
// (online check) and with which supply voltages (diagnose); the result is a table that
// can be exported as TAB-separated text and printed. A map above the table shows the
// same rows at a glance and marks the monitors below the low-voltage threshold.

#include "workbench/busmap/busmapmodel.h"
#include "workbench/operations/busscan.h"
#include "workbench/workbenchpage.h"

class QLabel;
class QPushButton;
class TRangeDoubleSpinBox;
class TRangeSpinBox;
class QTableView;
class TBusMapWidget;
class TDataSetTableModel;
class TImageComboDelegate;
class TMemoryTable;
class TReport;

class TDebugPage : public TWorkbenchPage
{
    Q_OBJECT
public:
    explicit TDebugPage(TWorkbenchContext &context, QWidget *parent = nullptr);
    ~TDebugPage() override;

    void ApplyLanguage() override;
    bool ShowsUpload() const override { return false; }
    // The rows name their monitors from the room table as it is now (it may have changed
    // since the scan: a project opened, a station read, a row edited).
    void ShowRecord() override { ShowMonitorNames(); }
    void Entered() override { ShowMonitorNames(); }

    // The buttons' actions (run as user actions: they may show a message and abort).
    void OnlineCheck();
    void Diagnose();
    void Export();
    void Print();

    TMemoryTable &Query_Debug() const { return *FQuery; }
    // Whether the last scan was a diagnose (the voltage columns show).
    bool VoltagesShown() const { return FVoltagesShown; }
    // The lines Export writes (header first); empty while there is no result.
    QStringList ExportLines() const;
    // The report Print shows (the online or the diagnose layout, by the last scan; the
    // diagnose report with the bus map above its table).
    TReport ResultReport() const;
    const TBusMapModel &BusMap() const { return FMap; }

private:
    void BuildDesign();
    void DeclareFields();
    void Scan(TBusScanKind kind);
    void AddResultRow(const TMonitorScanResult &result);
    // Room No. and Name of the current row's address, from the record's room table.
    void SetMonitorName();
    void ShowMonitorNames();
    void ShowVoltageColumns(bool shown);
    // The map anew from the table (or, before the first scan, from the chosen range).
    void ShowMap();
    void LowVoltageChanged(double volts);
    void SelectRowOf(int address);
    // The grid's columns that show, in order.
    QStringList ShownFields() const;
    bool HasResult() const;
    // The state word of a stored Online value.
    static QString StateWord(int online);
    // The field names Export writes, in order.
    QStringList ExportFields() const;

    TMemoryTable *FQuery = nullptr;
    TDataSetTableModel *FModel = nullptr;
    TImageComboDelegate *FStateDelegate = nullptr;
    bool FVoltagesShown = false;
    TBusMapModel FMap;

    TRangeSpinBox *Edit_StartAddr = nullptr;
    TRangeSpinBox *Edit_EndAddr = nullptr;
    QPushButton *Btn_OnlineCheck = nullptr;
    QPushButton *Btn_Diagnose = nullptr;
    QPushButton *Btn_PrintDebug = nullptr;
    QPushButton *Btn_ExportDebug = nullptr;
    QLabel *Label_PLowVoltage = nullptr;
    TRangeDoubleSpinBox *Edit_LowVoltage = nullptr;
    TBusMapWidget *Map_Bus = nullptr;
    QTableView *Grid_Debug = nullptr;
};
