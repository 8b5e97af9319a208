#pragma once
// Ctrl-C for the tool: the handler only sets a flag, which the long commands poll.

#include <atomic>

// Set once SIGINT came while the handler was installed.
const std::atomic<bool> &InterruptFlag();

// Installs the handler for the scope's lifetime; the default comes back after it.
class TInterruptScope
{
public:
    TInterruptScope();
    ~TInterruptScope();
    TInterruptScope(const TInterruptScope &) = delete;
    TInterruptScope &operator=(const TInterruptScope &) = delete;
};
