#pragma once
// The whole workbench over the in-process link to a simulated door station, for walking
// every device operation against every fault the station can throw at it: a fault is
// switched on before a chosen command of the operation, the commands issued are recorded,
// and what the workbench showed afterwards (messages, cursor, progress bar, tip, buttons,
// dialogs) can be read back. One workbench can serve many cells (TKeptWorkbench), each
// starting from it as a new one.

#include "bus/forwardinglink.h"
#include "shell/operationworker.h"
#include "support/modaldialog.h"
#include "support/workbenchfakes.h"

#include "support/testfiles.h"
#include "frame/workbenchframe.h"
#include "workbenchrenewal.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The faults of the station and its line; the adapter pulled out is no fault of the station.
enum class EStationFault { NoAck, WrongCode, BadChecksum, Noise, LateReply, FailureCode, Unplugged };

inline TSimFaults FaultsFor(EStationFault fault)
{
    TSimFaults faults;
    switch (fault) {
    case EStationFault::NoAck:
        faults.DropAcksAlways = true;
        break;
    case EStationFault::WrongCode:
        faults.WrongCode = true;
        break;
    case EStationFault::BadChecksum:
        faults.BadChecksum = true;
        break;
    case EStationFault::Noise:
        faults.GarbageBeforeAnswer = true;
        break;
    case EStationFault::LateReply:
        // Later than the longest wait of any command (10 s).
        faults.ReplyDelayMs = 11000;
        break;
    case EStationFault::FailureCode:
        faults.FailWrites = true;
        break;
    case EStationFault::Unplugged:
        break;
    }
    return faults;
}

// A command as the operation issued it.
struct TIssuedCommand
{
    quint8 Code = 0;
    bool WantsReply = false;
    qint32 TimeOutLen = 0;
};

// The writes whose reply carries a success code ("1", or "0" when refused).
inline bool HasSuccessCode(quint8 code)
{
    return (code >= 0xC2 && code <= 0xC7) || code == 0xC9;
}

// Whether the fault, on from command faultAt on, reached a command it changes: a missing
// acknowledgement hits any command, a broken or late reply only one that waits for a reply,
// a refusal only a write with a success code; noise never keeps an answer from arriving.
inline bool FaultBites(EStationFault fault, const std::vector<TIssuedCommand> &issued, std::size_t faultAt)
{
    for (std::size_t i = faultAt; i < issued.size(); ++i) {
        switch (fault) {
        case EStationFault::NoAck:
        case EStationFault::Unplugged:
            return true;
        case EStationFault::WrongCode:
        case EStationFault::BadChecksum:
        case EStationFault::LateReply:
            if (issued[i].WantsReply)
                return true;
            break;
        case EStationFault::FailureCode:
            if (HasSuccessCode(issued[i].Code))
                return true;
            break;
        case EStationFault::Noise:
            return false;
        }
    }
    return false;
}

// A link that lets a test act before each command goes on to the real one, and after it.
class TObservedLink : public TForwardingLink
{
public:
    using TForwardingLink::TForwardingLink;

    void Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result) override
    {
        if (BeforeExecute)
            BeforeExecute(cmd);
        TForwardingLink::Execute(cmd, result);
        if (AfterExecute)
            AfterExecute(cmd);
    }

    std::function<void(const TBaseDeviceCmd &)> BeforeExecute;
    std::function<void(const TBaseDeviceCmd &)> AfterExecute;
};

class TObservedHost : public TWorkbenchHost
{
public:
    explicit TObservedHost(TDeviceLink &inner) : Observed(inner) {}
    TDeviceLink &Link() override { return Observed; }
    void SetDocumentTitle(const QString &) override {}

    TObservedLink Observed;
};

// The station behind the in-process link.
struct TInProcessStation
{
    TDoorStationSim Sim;
    TInProcessLink Link{Sim};
};

// One workbench over one in-process station kept for many cells, each starting from it
// taken back to a new one (see TWorkbenchRenewal).
class TKeptWorkbench
{
public:
    TKeptWorkbench() = default;
    TKeptWorkbench(const TKeptWorkbench &) = delete;
    TKeptWorkbench &operator=(const TKeptWorkbench &) = delete;

    // The hooks of the last cell go; returns the controls that still differ.
    QStringList Reset()
    {
        Host.Observed.BeforeExecute = nullptr;
        Host.Observed.AfterExecute = nullptr;
        return FRenewal.Renew();
    }

    TInProcessStation Station;
    TObservedHost Host{Station.Link};
    TWorkbenchFrame Frame{Host};

private:
    TWorkbenchRenewal FRenewal{Frame, Station.Sim, Station.Link};
};

class TFaultMatrixBench
{
public:
    // A workbench of its own over link.
    TFaultMatrixBench(const TTestFolder &folder, TDoorStationSim &sim, TDeviceLink &link)
        : Folder(folder), Sim(sim), FOwnHost(std::make_unique<TObservedHost>(link)), Host(*FOwnHost),
          FOwnFrame(std::make_unique<TWorkbenchFrame>(Host)), Frame(*FOwnFrame)
    {
        Watch();
    }
    // The kept workbench and its station, taken back to a new workbench's; what still
    // differs is in Leftovers.
    TFaultMatrixBench(const TTestFolder &folder, TKeptWorkbench &kept)
        : Folder(folder), Sim(kept.Station.Sim), Host(kept.Host), Frame(kept.Frame), FKept(&kept)
    {
        Leftovers = kept.Reset();
        Prompter.Asked.clear();
        Watch();
    }
    // A reader poll may still be on its way through the station's link; the hooks of this
    // cell go with it.
    ~TFaultMatrixBench()
    {
        SettleWorker();
        Host.Observed.BeforeExecute = nullptr;
        Host.Observed.AfterExecute = nullptr;
        if (FKept)
            FKept->Station.Link.BeforeExecute = nullptr;
    }
    TFaultMatrixBench(const TFaultMatrixBench &) = delete;
    TFaultMatrixBench &operator=(const TFaultMatrixBench &) = delete;

    // inject runs before the command numbered at (0 is the first the operation issues), or
    // before the first with code when one is given.
    void InjectAt(std::size_t at, std::optional<quint8> code, std::function<void()> inject)
    {
        FInjectAt = code ? std::size_t(-1) : at;
        FInjectAtCode = code ? int(*code) : -1;
        FInject = std::move(inject);
    }
    // A dialog's reader poll may still run on the worker once the dialog is gone; it writes
    // the commands issued, which are read once it has ended.
    static void SettleWorker() { TOperationWorker::Instance().Drain(); }
    // From here on the operation's own commands are counted.
    void StartCounting()
    {
        Issued.clear();
        Prompter.Asked.clear();
        Sim.ClearObservations();
    }

    // Runs handler on the next modal dialog that comes up (while the bench lives).
    void OnDialog(std::function<void(QWidget *)> handler)
    {
        auto *timer = new QTimer(&FDialogWatchers);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, handler = std::move(handler)] {
            if (QWidget *dialog = ReadyModalDialog()) {
                timer->stop();
                handler(dialog);
            }
        });
        timer->start();
    }

    template <class T>
    T *Control(const char *name) const
    {
        T *control = Frame.findChild<T *>(QLatin1String(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    void Click(const char *button) const { Control<QPushButton>(button)->click(); }

    // The page on top of every pager it lies in, as if the user had gone there.
    static void Reveal(QWidget *page)
    {
        for (QWidget *widget = page; widget->parentWidget(); widget = widget->parentWidget())
            if (auto *pager = qobject_cast<QStackedWidget *>(widget->parentWidget()))
                pager->setCurrentWidget(widget);
    }

    // Whether each button of the workbench can be clicked.
    QMap<QString, bool> ButtonStates() const
    {
        QMap<QString, bool> states;
        for (const QPushButton *button : Frame.findChildren<QPushButton *>())
            if (!button->objectName().isEmpty())
                states.insert(button->objectName(), button->isEnabled());
        return states;
    }
    bool TipShown() const { return !Control<QLabel>("Label_UploadTip")->isHidden(); }
    bool ProgressShown() const { return !Control<QWidget>("ProgressBar")->isHidden(); }

    const TTestFolder &Folder;
    TDoorStationSim &Sim;
    TScriptedPrompter Prompter;

private:
    std::unique_ptr<TObservedHost> FOwnHost;

public:
    TObservedHost &Host;

private:
    std::unique_ptr<TWorkbenchFrame> FOwnFrame;

public:
    TWorkbenchFrame &Frame;
    // The controls of a kept workbench that its reset did not bring back (none, or the
    // cell would not start from a new workbench).
    QStringList Leftovers;
    std::vector<TIssuedCommand> Issued;
    std::optional<EStationFault> Fault;
    // Whether the injection came, and before which command.
    bool FaultOn = false;
    std::size_t FaultAt = 0;

private:
    // Counts the commands and switches the fault on; closes stray dialogs.
    void Watch();

    TKeptWorkbench *FKept = nullptr;
    std::size_t FInjectAt = std::size_t(-1);
    int FInjectAtCode = -1;
    std::function<void()> FInject;
    QObject FDialogWatchers;
    QTimer FStrayGuard;
    QPointer<QWidget> FLastDialogSeen;
};

inline void TFaultMatrixBench::Watch()
{
    Host.Observed.BeforeExecute = [this](const TBaseDeviceCmd &cmd) {
        if (!FaultOn && FInject && (Issued.size() == FInjectAt || cmd.CmdCode == FInjectAtCode)) {
            FaultOn = true;
            FaultAt = Issued.size();
            FInject();
        }
        Issued.push_back({cmd.CmdCode, cmd.WantReturnData, cmd.TimeOutLen});
    };
    // A dialog nobody handles (offered again, or left up by a failure) is closed once it
    // has stayed up a while, so that a cell ends instead of hanging.
    FStrayGuard.setInterval(100);
    QObject::connect(&FStrayGuard, &QTimer::timeout, &FStrayGuard, [this] {
        QWidget *dialog = ReadyModalDialog();
        if (dialog && dialog == FLastDialogSeen) {
            dialog->close();
            dialog = nullptr;
        }
        FLastDialogSeen = dialog;
    });
    FStrayGuard.start();
}

