#pragma once
// Ends the current user action after an error was shown or the user cancelled a step.
// It unwinds the handler that is running and is discarded at the action's boundary
// without a further message (see RunUiAction).

#include <exception>

class ESilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort()
{
    throw ESilentAbort();
}
