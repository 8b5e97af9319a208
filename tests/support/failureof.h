#pragma once
// What an operation's failure says to the installer, for tests that run operations directly.

#include "workbench/operations/operationfailure.h"

#include <QString>

#include <functional>

// The failure's text (FailureText) when operation throws EOperationFailure; empty when it
// ends without one.
inline QString FailureOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const EOperationFailure &failure) {
        return FailureText(failure);
    }
    return {};
}
