#pragma once
// While a device operation runs on the user-interface thread, the windows must keep
// painting, but no click or key may start a second operation: pending events are
// processed with every piece of user input thrown away.

class QEvent;

// True for the events that come from the user (mouse, keys, wheel, touch, shortcuts,
// a request to close a window).
bool IsUserInputEvent(const QEvent *event);

// Processes all pending events of the application, dropping user input.
void ProcessEventsDroppingInput();
