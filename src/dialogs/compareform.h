#pragma once
// "Compare with Device": the values the project and the door station hold differently, in a
// table with the value, the file's value and the station's, before the installer downloads.

#include "shell/baseform.h"
#include "workbench/operations/stationcompare.h"

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TCompareForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCompareForm(QWidget *owner = nullptr);

    void ApplyLanguage() override;

    // One row per difference, in order; the label above says how many, or that none.
    void SetDifferences(const TDifferences &differences);

    QTableView *Grid_Compare() const { return FGrid; }

private:
    void ShowCount();

    TDifferences FDifferences;
    QLabel *FLabelResult;
    QStandardItemModel *FModel;
    QTableView *FGrid;
    QPushButton *FBtnClose;
};
