#include "ctlinterrupt.h"

#include <csignal>

namespace {

std::atomic<bool> Interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnInterrupt(int)
{
    Interrupted.store(true);
}

} // namespace

const std::atomic<bool> &InterruptFlag()
{
    return Interrupted;
}

TInterruptScope::TInterruptScope()
{
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

TInterruptScope::~TInterruptScope()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}
