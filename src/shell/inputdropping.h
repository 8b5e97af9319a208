#pragma once
// While a device operation runs on the user-interface thread, the windows must keep
// painting, but no click or key may start a second operation: pending events are
// processed with every piece of user input thrown away. A dialog that comes up meanwhile
// (an error the operation shows, a question it asks) is the user's to answer: its input
// goes through, and so does every window's own, programmatic close.

class QEvent;

// True for the events that come from the user (mouse, keys, wheel, touch, shortcuts, the
// window system's request to close a window).
bool IsUserInputEvent(const QEvent *event);

// Processes all pending events of the application, dropping user input.
void ProcessEventsDroppingInput();
