#pragma once

// What the browser tests share: the window that hosts a control, a message
// pump that waits for a condition, and the loopback proxy's request log.

#include <functional>
#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/win32.h"

namespace browser_test {

// A top-level window, 962 x 674 at (50, 50). Shown, it lies above all others
// so that hit tests at screen points find it.
class HostWindow {
public:
    enum Visibility { kShown, kHidden };
    explicit HostWindow(Visibility visibility = kShown);
    HWND get() const { return window_.get(); }

private:
    win32::RegisteredClass class_;
    win32::UniqueWindow window_;
};

// Dispatches the thread's messages until `done` holds or `timeout_ms` has
// passed; true when it holds.
bool PumpUntil(const std::function<bool()>& done, unsigned timeout_ms = 30000);

// Dispatches what is queued now.
void PumpPending();

// An address at the test host that no other test asks for.
struct TestAddress {
    std::wstring url;
    std::string path;  // what the proxy's log shows of it
};
TestAddress UniqueAddress(const char* name);

// The loopback proxy of the test session, which logs one line per request.
class ProxyLog {
public:
    ProxyLog();
    bool available() const { return !path_.empty(); }

    // The logged requests whose line holds `part`.
    int CountRequests(const std::string& part) const;

private:
    std::wstring path_;
};

// The child window of the WebBrowser control in `parent`, or null.
HWND BrowserWindowIn(HWND parent);

}  // namespace browser_test
