#pragma once

// The system's WebBrowser control, hosted in our own small OLE container.
// Only Win32 code includes this header.

#include <memory>

#include "platform/win32/win32.h"

namespace win32 {

class BrowserControl {
public:
    // Creates the control as a child of `parent` at `rect` (parent client
    // coordinates; it may begin left of or above the client area) and starts
    // navigating to `start_page`. Returns null when the system has no control.
    static std::unique_ptr<BrowserControl> Create(HWND parent, const RECT& rect, const wchar_t* start_page);

    virtual ~BrowserControl() = default;

    // The control's command request; 4 reloads the page it shows, or navigates
    // again to its current address or start page when it has no document.
    virtual void Command(int command) = 0;

    // Offers a keyboard message to the page; true when the page took it.
    virtual bool TranslateAccelerator(MSG& message) = 0;
};

}  // namespace win32
