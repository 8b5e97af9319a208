#pragma once
// A report viewer for page tests: it keeps the reports a page would have shown in the
// print preview instead of opening the preview. Installs itself for its lifetime.

#include "workbench/reports/report.h"

#include <QList>

class TRecordingReportViewer
{
public:
    TRecordingReportViewer()
    {
        SetReportViewer([this](const TReport &report, QWidget *) { Shown.append(report); });
    }
    ~TRecordingReportViewer() { SetReportViewer(nullptr); }
    TRecordingReportViewer(const TRecordingReportViewer &) = delete;
    TRecordingReportViewer &operator=(const TRecordingReportViewer &) = delete;

    QList<TReport> Shown;
};
