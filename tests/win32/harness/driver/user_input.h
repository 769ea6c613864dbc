#pragma once

#include <windows.h>

namespace driver {

// Raises a top-level window above the others and waits until it is the
// foreground window.
void BringToFront(HWND top);

// Clicks the centre of a control with the mouse, as a player would: raises
// its window, waits until the control is what lies under that point, then
// moves the cursor there and presses and releases the left button.
void Click(HWND control);

// Clicks a point given in a control's client coordinates.
void ClickAt(HWND control, POINT point);

// Closes a top-level window the way its close box does, and waits until it is gone.
void CloseLikeUser(HWND top);

}  // namespace driver
