#pragma once
// A device operation as part of a user action, from a page or a dialog. The operation runs
// on the worker while the window thread waits in its event loop: the windows repaint, move
// and resize, and the caller's view disables what must not be used meanwhile. Progress
// comes back through queued calls; the operation must not touch widgets, the device record
// or anything else of the window thread: it works on its own copies and returns what the
// caller then applies. On every way out the cursor and the view come back first; a failure
// is shown only after that, as the operation's message (a cancelled operation's as
// information), and it ends the user action (a dialog's OK ends there and the dialog stays
// open).

#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"
#include "shell/operationview.h"
#include "shell/silentabort.h"
#include "workbench/operations/operationfailure.h"

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// How an operation ended: its value, its failure (or cancellation), or another error.
template <class R>
class TOperationResult
{
public:
    using TValue = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

    bool Cancelled() const { return FCancelled; }
    // The failure or cancel it ended with, if any.
    const EOperationFailure *Failure() const { return FFailure ? &*FFailure : nullptr; }

    // The value; a failure is shown and ends the user action, another error goes on up.
    // A cancel is told by the operation's own text, or by cancelledKey's (with the same
    // values) where the caller's action says better what was done; so is a failure after a
    // clearing command by failedAfterClearKey's.
    R Take(const QString &cancelledKey = {}, const QString &failedAfterClearKey = {})
    {
        if (FError)
            std::rethrow_exception(FError);
        if (FFailure) {
            if (FCancelled) {
                ShowInfo(FailureText(cancelledKey.isEmpty() ? *FFailure : FFailure->WithKey(cancelledKey)));
                Abort();
            }
            const bool inCallersWords = !failedAfterClearKey.isEmpty() && FFailure->Holds();
            ShowErrorAndAbort(FailureText(inCallersWords ? FFailure->WithKey(failedAfterClearKey) : *FFailure));
        }
        if constexpr (!std::is_void_v<R>)
            return std::move(*FValue);
    }

    // Runs operation and keeps how it ended (on the calling thread).
    template <class F>
    void RunAndKeep(F &operation)
    {
        try {
            if constexpr (std::is_void_v<R>) {
                operation();
                FValue.emplace();
            } else {
                FValue.emplace(operation());
            }
        } catch (const EOperationCancelled &cancelled) {
            FFailure = cancelled;
            FCancelled = true;
        } catch (const EOperationFailure &failure) {
            FFailure = failure;
        } catch (...) {
            FError = std::current_exception();
        }
    }

private:
    std::optional<TValue> FValue;
    std::optional<EOperationFailure> FFailure;
    bool FCancelled = false;
    std::exception_ptr FError;
};

// Runs job on the operation worker while this thread waits for it in an event loop; the
// window is busy (TBusyScope), the busy cursor shows and view (if any) is started and
// ended around it. Off the window thread (no application) the job runs in place.
void AwaitOnWorker(const std::function<void()> &job, TOperationView *view);

// Runs operation on the worker and returns how it ended, without showing anything.
template <class F>
auto AwaitOperation(F &&operation, TOperationView *view = nullptr) -> TOperationResult<decltype(operation())>
{
    TOperationResult<decltype(operation())> result;
    AwaitOnWorker([&] { result.RunAndKeep(operation); }, view);
    return result;
}

// Runs operation on the worker and returns what it returns; a failure is shown as its
// message and ends the user action.
template <class F>
auto RunOperation(F &&operation, TOperationView *view = nullptr) -> decltype(operation())
{
    return AwaitOperation(std::forward<F>(operation), view).Take();
}

// Runs job on the worker without waiting for it (the window is not busy meanwhile), then
// done with how it ended on the window thread, as a user action once the gate is free for
// receiver (RunWhenFree), unless receiver has gone.
// For polling that must never hold up the window; it queues behind a running operation.
void PostToWorker(QObject *receiver, std::function<void()> job, std::function<void()> done);

template <class F, class D>
void RunInBackground(QObject *receiver, F operation, D done)
{
    auto result = std::make_shared<TOperationResult<decltype(operation())>>();
    PostToWorker(receiver, [result, operation = std::move(operation)]() mutable { result->RunAndKeep(operation); },
                 [result, done = std::move(done)] { done(*result); });
}

// Shows the message of a card number check when it fails (the key is empty when it passed).
inline void RefuseCardNo(const QString &errorKey)
{
    if (!errorKey.isEmpty())
        ShowErrorAndAbort(Text(errorKey));
}
