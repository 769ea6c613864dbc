// Opening and closing a window with the browser over and over must give back
// what each round took: window-manager and GDI objects, windows and private
// memory. (Wine counts no window-manager or GDI objects and reports them as
// 0; there the windows and the memory tell.)

#include "platform/win32/browser_control.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include "test_support.h"

namespace browser_test {
namespace {

constexpr SIZE_T kPrivateBytesSlack = 256 * 1024;

struct ResourceCounts {
    DWORD user_objects;
    DWORD gdi_objects;
    int windows;
    SIZE_T private_bytes;
};

BOOL CALLBACK CountOne(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// A window and all its descendants.
BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
    CountOne(window, count);
    EnumChildWindows(window, CountOne, count);
    return TRUE;
}

// Every window of this thread: top-level ones, hidden ones and their
// children, and message-only ones.
int ThreadWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
    for (HWND window = nullptr; (window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr));) {
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
            CountWindow(window, reinterpret_cast<LPARAM>(&count));
        }
    }
    return count;
}

ResourceCounts CurrentCounts() {
    HANDLE process = GetCurrentProcess();
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process, &memory, sizeof memory);
    // The commit charge: the process's private bytes.
    return {GetGuiResources(process, GR_USEROBJECTS), GetGuiResources(process, GR_GDIOBJECTS), ThreadWindows(),
            memory.PagefileUsage};
}

// One window with its browser, open until the page has been asked for.
void OpenAndClose(const ProxyLog& proxy, int round) {
    const TestAddress address = UniqueAddress(("round-" + std::to_string(round)).c_str());
    HostWindow host(HostWindow::kHidden);
    auto browser = win32::BrowserControl::Create(host.get(), RECT{-16, -72, 976, 568}, address.url.c_str());
    ASSERT_TRUE(browser);
    ASSERT_TRUE(PumpUntil([&] { return proxy.CountRequests(address.path) >= 1; }));
    browser.reset();
    PumpPending();
}

TEST(BrowserResources, TwentyWindowsWithBrowsersLeaveTheCountsFlat) {
    const ProxyLog proxy;
    if (!proxy.available()) FAIL() << "no proxy log: run under tests/win32/harness/wine_session.sh";
    // The first rounds load libraries and fill caches that live as long as the process.
    for (int round = 0; round < 3; ++round) ASSERT_NO_FATAL_FAILURE(OpenAndClose(proxy, round));
    PumpPending();
    const ResourceCounts before = CurrentCounts();
    for (int round = 3; round < 23; ++round) ASSERT_NO_FATAL_FAILURE(OpenAndClose(proxy, round));
    PumpPending();
    const ResourceCounts after = CurrentCounts();
    EXPECT_EQ(after.user_objects, before.user_objects);
    EXPECT_EQ(after.gdi_objects, before.gdi_objects);
    // Wine's URL machinery may make one helper window for the thread at some
    // later round (seen about once in three full runs); a window kept per
    // round would show as twenty.
    EXPECT_LE(after.windows, before.windows + 1);
    // The heap may settle a page or two either way; a window, a document or
    // a download kept per round would show as far more.
    EXPECT_LT(after.private_bytes, before.private_bytes + kPrivateBytesSlack);
}

}  // namespace
}  // namespace browser_test
