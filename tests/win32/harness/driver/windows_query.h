#pragma once

#include <windows.h>

#include <iosfwd>
#include <string>
#include <vector>

namespace driver {

// A window's text as the system holds it: a top-level window's caption, a
// button's caption, a label's text. Works across processes.
std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);

// A rectangle as left, top, width and height, which is how the program's
// window descriptions give them.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};
std::ostream& operator<<(std::ostream& out, const Box& box);

// The outer rectangle on the screen, frame and caption included.
Box OuterBox(HWND window);
// The client area's size, at (0, 0).
Box ClientBox(HWND window);
// The client area where it lies on the screen.
Box ClientBoxOnScreen(HWND window);
// A control's rectangle relative to the top-left corner of its top-level
// window's client area.
Box BoxInClientArea(HWND control);

// The visible top-level windows of every process.
std::vector<HWND> VisibleTopLevelWindows();

// All windows below `top` (children, their children, ...).
std::vector<HWND> Descendants(HWND top);

// The one descendant of `top` with this text (and, when given, this window
// class); throws, listing what is there, when there is none or several.
HWND FindControl(HWND top, const std::wstring& text, const std::wstring& window_class = L"");

// Shown: the control and every window above it are visible.
bool Shown(HWND window);

}  // namespace driver
