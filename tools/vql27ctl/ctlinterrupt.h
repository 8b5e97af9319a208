#pragma once
// Ctrl-C, SIGTERM and SIGHUP for the tool: the handler only notes the signal, which the
// long commands poll; they stop after the exchange in flight, say what was done and exit
// 128 + the signal's number, so that the port's lock and every temporary file go with the
// program. A closed output pipe is no signal: writes fail instead, and a trace stops.

#include <atomic>

// The number of the signal that came while the handlers were installed; 0 when none.
const std::atomic<int> &InterruptFlag();

// The exit code after signal: 128 + its number (130 after Ctrl-C).
inline constexpr int ExitAfterSignal(int signal)
{
    return 128 + signal;
}

// Installs the handlers for the scope's lifetime; the defaults come back after it.
class TInterruptScope
{
public:
    TInterruptScope();
    ~TInterruptScope();
    TInterruptScope(const TInterruptScope &) = delete;
    TInterruptScope &operator=(const TInterruptScope &) = delete;
};
