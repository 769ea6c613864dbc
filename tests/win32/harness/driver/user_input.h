#pragma once

#include <windows.h>

#include <functional>
#include <string>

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

// Clicks `control` until `done` holds, looking for it for a while after each
// click. Only for clicks whose repetition does no harm once the first has
// worked: a click that lands while a window is still coming up can be lost
// (the browser control takes the focus as it starts), and a player would
// click again.
void ClickUntil(HWND control, const std::function<bool()>& done, const std::string& what);

// Closes a top-level window the way its close box does, and waits until it is gone.
void CloseLikeUser(HWND top);

}  // namespace driver
