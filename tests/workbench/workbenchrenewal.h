#pragma once
// A workbench frame over an in-process station taken back to a new one's, for tests whose
// cells share one frame: building a frame costs far more than most cells. What the
// installer sees of it (every named control) and the record are compared with how they
// were after the first renewal, so that a cell left behind shows at the next one.

#include "frame/workbenchframe.h"
#include "griddata/memorytable.h"
#include "shell/operationworker.h"
#include "support/inprocesslink.h"
#include "workbench/pages/accessfile/accessfilepage.h"
#include "workbench/pages/advanced/advparampage.h"
#include "workbench/pages/debug/debugpage.h"
#include "workbench/pages/trace/tracepage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>

#include <map>
#include <optional>
#include <utility>
#include <vector>

// What an installer sees of the workbench, control by control: whether each named control
// is enabled and shown, and what it holds (text, check, choice, current page, rows). By the
// control itself: showing a page reorders the controls.
struct TControlLook
{
    QPointer<QWidget> Control;
    QString Look;
};
using TWorkbenchLook = std::map<const QWidget *, TControlLook>;

// A control's name with the names of the controls it lies in (a name may come on two pages).
inline QString ControlPath(const QWidget &root, const QWidget &control)
{
    QString path = control.objectName();
    for (const QWidget *parent = control.parentWidget(); parent && parent != &root; parent = parent->parentWidget())
        if (!parent->objectName().isEmpty())
            path.prepend(parent->objectName() + u'/');
    return path;
}

inline TWorkbenchLook LookOf(QWidget &root)
{
    TWorkbenchLook look;
    for (QWidget *widget : root.findChildren<QWidget *>()) {
        // Qt's own parts of a control follow the control (a scroll bar's container, a tab
        // bar's scroll buttons show by the layout); the tip keeps the last operation's words
        // while hidden, and a frame just built has it shown empty: every operation sets it,
        // and each cell checks it gone at its end.
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<const QTabBar *>(widget->parentWidget())
            || name == QLatin1String("Label_UploadTip"))
            continue;
        QString value;
        value += widget->isEnabled() ? u'E' : u'-';
        value += widget->isHidden() ? u'H' : u'-';
        value += u' ';
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            value += label->text();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            value += button->text();
            if (button->isChecked())
                value += QLatin1String(" [x]");
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
            value += edit->text();
        } else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget)) {
            value += spin->text();
        } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            value += QString::number(combo->currentIndex()) + u' ' + combo->currentText();
        } else if (const auto *pager = qobject_cast<const QStackedWidget *>(widget)) {
            value += QString::number(pager->currentIndex());
        } else if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
            value += QString::number(tabs->currentIndex());
        } else if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) {
            if (view->model())
                value += QString::number(view->model()->rowCount()) + u'x' + QString::number(view->model()->columnCount());
        } else if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget)) {
            value += text->toPlainText();
        }
        look.emplace(widget, TControlLook{widget, value});
    }
    return look;
}

// The controls whose look differs, each as "name: then -> now", and the named controls
// that came or went.
inline QStringList LookDifferences(const QWidget &root, const TWorkbenchLook &then, const TWorkbenchLook &now)
{
    QStringList differences;
    for (const auto &[widget, was] : then) {
        const auto is = now.find(widget);
        if (!was.Control || is == now.end())
            differences.append(QStringLiteral("a control gone: ") + was.Look);
        else if (is->second.Look != was.Look)
            differences.append(ControlPath(root, *was.Control) + QStringLiteral(": ") + was.Look + QStringLiteral(" -> ")
                               + is->second.Look);
    }
    for (const auto &[widget, is] : now)
        if (!then.count(widget))
            differences.append(ControlPath(root, *is.Control) + QStringLiteral(": (none) -> ") + is.Look);
    return differences;
}

// The frame, its station and the link between them, taken back to a new workbench's: the
// station's state, faults and hook, a trace left running, the reader scan, the card list,
// the scan results and range, the station's tone and language lists, the record (as after
// New: a frame just built shows no record yet) and the pagers.
class TWorkbenchRenewal
{
public:
    TWorkbenchRenewal(TWorkbenchFrame &frame, TDoorStationSim &sim, TInProcessLink &link)
        : FFrame(frame), FSim(sim), FLink(link)
    {
        for (QStackedWidget *pager : frame.findChildren<QStackedWidget *>())
            FPagers.emplace_back(pager, pager->currentIndex());
        for (QTabWidget *tabs : frame.findChildren<QTabWidget *>())
            FTabs.emplace_back(tabs, tabs->currentIndex());
        for (QSpinBox *bound : frame.findChild<TDebugPage *>()->findChildren<QSpinBox *>())
            FScanRange.emplace_back(bound, bound->value());
    }
    TWorkbenchRenewal(const TWorkbenchRenewal &) = delete;
    TWorkbenchRenewal &operator=(const TWorkbenchRenewal &) = delete;

    // Runs on the window thread with a prompter installed; returns the controls that look
    // otherwise than after the first renewal ("the record" when that differs).
    QStringList Renew();

private:
    TWorkbenchFrame &FFrame;
    TDoorStationSim &FSim;
    TInProcessLink &FLink;
    std::optional<TWorkbenchLook> FNew;
    TDevice_VQL27X FNewRecord;
    // A page shown through its pager alone leaves the tabs as they were: both come back.
    std::vector<std::pair<QPointer<QStackedWidget>, int>> FPagers;
    std::vector<std::pair<QPointer<QTabWidget>, int>> FTabs;
    // The addresses the debug page scans, which are no part of the record.
    std::vector<std::pair<QPointer<QSpinBox>, int>> FScanRange;
};

inline QStringList TWorkbenchRenewal::Renew()
{
    // The reader scan stops first, so that no poll comes after the worker has settled.
    FFrame.Closing();
    TOperationWorker::Instance().Drain();
    FLink.BeforeExecute = nullptr;
    FLink.SetPlugged(true);
    FLink.SetDetectDev(true);
    FSim.SetFaults({});
    // A trace left running or refused its stop is stopped by a station that answers.
    auto *trace = FFrame.findChild<TTracePage *>();
    if (trace->State() != TTraceState::Idle)
        trace->StopTrace();
    trace->ClearTrace();
    FSim.EditState([](DoorSim::TDoorStationState &state) { state = DoorSim::TDoorStationState(); });
    FSim.ClearObservations();
    FSim.TakeTraceFrames();
    FLink.SetTracing(false);
    // The card list, the scan results and the record as a new workbench has them.
    auto *file = FFrame.findChild<TAccessFilePage *>();
    file->CardList().New();
    file->Btn_NewAccessFileClick();
    TMemoryTable &scan = FFrame.findChild<TDebugPage *>()->Query_Debug();
    scan.Close();
    scan.CreateDataSet();
    for (const auto &[bound, value] : FScanRange)
        bound->setValue(value);
    // The tone and language lists are the station's: a new workbench has none read.
    auto *advanced = FFrame.findChild<TAdvParamPage *>();
    advanced->SetToneList({});
    advanced->SetLanguageList({});
    // New keeps what the record knows of the station's model and access control.
    FFrame.Project().Device() = TDevice_VQL27X();
    FFrame.NewDevice();
    FFrame.ClearDevInfo();
    for (const auto &[pager, index] : FPagers)
        if (pager)
            pager->setCurrentIndex(index);
    for (const auto &[tabs, index] : FTabs)
        if (tabs)
            tabs->setCurrentIndex(index);
    if (!FNew) {
        FNew = LookOf(FFrame);
        FNewRecord = FFrame.Device();
        return {};
    }
    QStringList differences = LookDifferences(FFrame, *FNew, LookOf(FFrame));
    if (!(FFrame.Device() == FNewRecord))
        differences.append(QStringLiteral("the record"));
    return differences;
}
