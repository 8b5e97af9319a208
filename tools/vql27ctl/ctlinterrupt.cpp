/*
 * Records the first of SIGINT, SIGTERM or SIGHUP in a lock-free atomic that long commands poll,
 * and ignores SIGPIPE while a TInterruptScope lives. The scope's destructor restores the default
 * handlers.
 */
#include "ctlinterrupt.h"

#include <csignal>

namespace {

std::atomic<int> Interrupted{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

constexpr int Stopping[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void OnInterrupt(int signal)
{
    // The first signal tells what stopped the run.
    int none = 0;
    // The exchange succeeds only while the flag is still 0, so later signals never overwrite the
    // first; nothing here resets the flag.
    Interrupted.compare_exchange_strong(none, signal);
}

void Install(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // With sa_flags left at zero, SA_RESTART is not set.
    sigaction(signal, &action, nullptr);
}

} // namespace

const std::atomic<int> &InterruptFlag()
{
    return Interrupted;
}

TInterruptScope::TInterruptScope()
{
    for (const int signal : Stopping)
        Install(signal, OnInterrupt);
    Install(SIGPIPE, SIG_IGN);
}

TInterruptScope::~TInterruptScope()
{
    for (const int signal : Stopping)
        Install(signal, SIG_DFL);
    Install(SIGPIPE, SIG_DFL);
}
