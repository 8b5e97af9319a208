#pragma once
// The net that keeps an exception from crossing Qt's own frames: the silent abort is dropped,
// any other error is shown. RunUiAction adds the operation gate around it; the application
// object puts it around every event.

#include <functional>

// Runs action; returns false when it ended by an exception (silent abort or error).
bool CatchUiErrors(const std::function<void()> &action);
