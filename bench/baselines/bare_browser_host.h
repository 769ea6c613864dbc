#pragma once

// The least container that in-place activates the system's WebBrowser control
// in a window: a client site that is also the in-place site and the frame.
// The baseline uses it so that the program is measured against the control's
// own cost, not against a second copy of the program's container.

#include <windows.h>

#include <memory>

namespace bare {

class BrowserHost {
public:
    // Creates the control as a child of `parent` at `rect` (client
    // coordinates, may begin left of or above the client area) and starts
    // navigating to `start_page`. Null when the control cannot be made.
    static std::unique_ptr<BrowserHost> Create(HWND parent, const RECT& rect, const wchar_t* start_page);

    virtual ~BrowserHost() = default;
};

}  // namespace bare
