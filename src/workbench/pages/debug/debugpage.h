#pragma once
// The Debug page: which indoor monitors of an address range answer the door station
// (online check) and with which supply voltages (diagnose); the result is a table that
// can be exported as TAB-separated text and printed.

#include "workbench/operations/busscan.h"
#include "workbench/workbenchpage.h"

class QPushButton;
class QSpinBox;
class QTableView;
class TDataSetTableModel;
class TImageComboDelegate;
class TMySimpleADODataset;
class TReport;

class TDebugPage : public TWorkbenchPage
{
    Q_OBJECT
public:
    explicit TDebugPage(TWorkbenchContext &context, QWidget *parent = nullptr);
    ~TDebugPage() override;

    void ApplyLanguage() override;
    bool ShowsUpload() const override { return false; }

    // The buttons' actions (run as user actions: they may show a message and abort).
    void OnlineCheck();
    void Diagnose();
    void Export();
    void Print();

    TMySimpleADODataset &Query_Debug() const { return *FQuery; }
    // Whether the last scan was a diagnose (the voltage columns show).
    bool VoltagesShown() const { return FVoltagesShown; }
    // The lines Export writes (header first); empty while there is no result.
    QStringList ExportLines() const;
    // The report Print shows (the online or the diagnose layout, by the last scan).
    TReport ResultReport() const;

private:
    void BuildDesign();
    void DeclareFields();
    void Scan(TBusScanKind kind);
    void AddResultRow(const TMonitorScanResult &result);
    void ShowVoltageColumns(bool shown);
    bool HasResult() const;
    // The state word of a stored Online value.
    static QString StateWord(int online);
    // The field names Export writes, in order.
    QStringList ExportFields() const;

    TMySimpleADODataset *FQuery = nullptr;
    TDataSetTableModel *FModel = nullptr;
    TImageComboDelegate *FStateDelegate = nullptr;
    bool FVoltagesShown = false;

    QSpinBox *Edit_StartAddr = nullptr;
    QSpinBox *Edit_EndAddr = nullptr;
    QPushButton *Btn_OnlineCheck = nullptr;
    QPushButton *Btn_Diagnose = nullptr;
    QPushButton *Btn_PrintDebug = nullptr;
    QPushButton *Btn_ExportDebug = nullptr;
    QTableView *Grid_Debug = nullptr;
};
