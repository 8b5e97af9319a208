#include "shell/operationgate.h"

#include "core/threadaffinity.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// The modal dialog the user works in; none outside a widgets application.
QWidget *TopModal()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::activeModalWidget() : nullptr;
}

// The window an object belongs to: that of its nearest widget ancestor (none for a plain
// object, which counts as the main window's).
QWidget *WindowOf(const QObject *owner)
{
    for (const QObject *object = owner; object; object = object->parent())
        if (object->isWidgetType())
            return static_cast<const QWidget *>(object)->window();
    return nullptr;
}

} // namespace

TOperationGate &TOperationGate::Instance()
{
    static TOperationGate gate;
    return gate;
}

bool TOperationGate::Busy()
{
    return Instance().FBusy > 0;
}

bool TOperationGate::OperationRunning()
{
    return Instance().FRunning > 0;
}

bool TOperationGate::FreeFor(const QObject *owner)
{
    const TOperationGate &gate = Instance();
    QWidget *place = TopModal();
    // Behind a modal dialog: the user works in that dialog, not here.
    if (place && WindowOf(owner) != place)
        return false;
    return std::none_of(gate.FPlaces.begin(), gate.FPlaces.end(),
                        [place](const QPointer<QWidget> &scopePlace) { return scopePlace.data() == place; });
}

void TOperationGate::Enter(bool operation, QWidget *place)
{
    AssertApplicationThread("TOperationGate::Enter");
    ++FBusy;
    FPlaces.emplace_back(place);
    if (operation && FRunning++ == 0)
        emit OperationRunningChanged(true);
}

void TOperationGate::Leave(bool operation)
{
    --FBusy;
    // Scopes live on the window thread's stack: the one ending is the innermost.
    FPlaces.pop_back();
    if (operation && --FRunning == 0)
        emit OperationRunningChanged(false);
    // Whoever waits for the end runs after the action that ended it has unwound.
    QTimer::singleShot(0, this, [this] {
        emit Released();
        if (FBusy == 0)
            emit Idle();
    });
}

TBusyScope::TBusyScope(bool runsOperation) : FRunsOperation(runsOperation)
{
    TOperationGate::Instance().Enter(FRunsOperation, TopModal());
}

TBusyScope::~TBusyScope()
{
    TOperationGate::Instance().Leave(FRunsOperation);
}
