/*
 * Gives the browser tests a host window, a message pump with a time limit, and a view of the
 * proxy's log. A test makes an address with UniqueAddress, hands its url to the browser, and waits
 * in PumpUntil until CountRequests finds its path in the log. The pump must run on the thread that
 * owns the windows.
 */
#include "test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace browser_test {

namespace {

constexpr wchar_t kHostClass[] = L"BrowserTestHost";

WNDCLASSEXW HostClass() {
    WNDCLASSEXW host_class{};
    host_class.cbSize = sizeof host_class;
    host_class.lpfnWndProc = DefWindowProcW;
    host_class.hInstance = GetModuleHandleW(nullptr);
    host_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    host_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    host_class.lpszClassName = kHostClass;
    return host_class;
}

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

}  // namespace

// The class comes before the window, which names it. Topmost keeps other windows from covering the
// points that tests pass to WindowFromPoint.
HostWindow::HostWindow(Visibility visibility)
    : class_(HostClass()),
      window_(CreateWindowExW(WS_EX_TOPMOST, kHostClass, L"browser test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              50, 50, 962, 674, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {
    if (visibility == kHidden) return;
    ShowWindow(window_.get(), SW_SHOWNORMAL);
    UpdateWindow(window_.get());
}

void PumpPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool PumpUntil(const std::function<bool()>& done, unsigned timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    for (;;) {
        PumpPending();
        if (done()) return true;
        const ULONGLONG now = GetTickCount64();
        // Past this check the deadline lies ahead, so the unsigned subtraction below cannot wrap.
        // The wait is 50 ms at most, or 20 when 20 are left, because a new line in the log posts
        // no message.
        if (now >= deadline) return false;
        // Wakes for the next message, or after a short while to look again.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 50)),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

// The name "start" in process 12 at tick 3456 gives the path "/browser-test/start-12-3456.htm", so
// lines from earlier runs are not counted. Names must be ASCII, as the url is widened character by
// character.
TestAddress UniqueAddress(const char* name) {
    const std::string path = "/browser-test/" + std::string(name) + "-" + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(GetTickCount64()) + ".htm";
    const std::string url = "http://browser-test.example" + path;
    return {std::wstring(url.begin(), url.end()), path};
}

// The session's state folder is a Unix path; Wine shows the root as Z:.
ProxyLog::ProxyLog() {
    const char* state = std::getenv("ZORVANE_WINE_STATE");
    if (!state || !*state) return;
    path_ = L"Z:";
    // "/tmp/s" becomes "Z:\tmp\s", to which the log's name is added.
    for (const char* c = state; *c; ++c) path_ += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    path_ += L"\\proxy.log";
}

int ProxyLog::CountRequests(const std::string& part) const {
    // Opened afresh on each call, so lines added since the last one are seen. A log that cannot be
    // opened counts as no requests.
    const std::unique_ptr<FILE, FileCloser> log(_wfopen(path_.c_str(), L"rb"));
    if (!log) return 0;
    int count = 0;
    char line[4096];
    while (fgets(line, sizeof line, log.get())) {
        if (std::string(line).find(part) != std::string::npos) ++count;
    }
    return count;
}

// Searches direct children only, and gives null when there is none.
HWND BrowserWindowIn(HWND parent) { return FindWindowExW(parent, nullptr, L"Shell Embedding", nullptr); }

}  // namespace browser_test
