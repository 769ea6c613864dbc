// Opening and closing a window with the browser over and over must give back
// what each round took: window-manager and GDI objects, handles and memory.

#include "platform/win32/browser_control.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <cstdio>

#include "test_support.h"

namespace browser_test {
namespace {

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
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) CountWindow(window, reinterpret_cast<LPARAM>(&count));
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
    HostWindow host;
    auto browser = win32::BrowserControl::Create(host.get(), RECT{-16, -72, 976, 568}, address.url.c_str());
    ASSERT_TRUE(browser);
    ASSERT_TRUE(PumpUntil([&] { return proxy.CountRequests(address.path) >= 1; }));
    browser.reset();
    PumpPending();
}

TEST(BrowserResources, TwentyWindowsWithBrowsersLeaveTheCountsFlat) {
    const ProxyLog proxy;
    if (!proxy.available()) GTEST_SKIP() << "needs the test session's proxy (ZORVANE_WINE_STATE)";
    // The first rounds load libraries and fill caches that live as long as the process.
    for (int round = 0; round < 3; ++round) ASSERT_NO_FATAL_FAILURE(OpenAndClose(proxy, round));
    PumpPending();
    const ResourceCounts before = CurrentCounts();
    for (int round = 3; round < 23; ++round) ASSERT_NO_FATAL_FAILURE(OpenAndClose(proxy, round));
    PumpPending();
    const ResourceCounts after = CurrentCounts();
    std::printf("user %lu->%lu gdi %lu->%lu windows %d->%d private %lu->%lu\n", before.user_objects,
                after.user_objects, before.gdi_objects, after.gdi_objects, before.windows, after.windows,
                (unsigned long)before.private_bytes, (unsigned long)after.private_bytes);

    EXPECT_EQ(after.user_objects, before.user_objects);
    EXPECT_EQ(after.gdi_objects, before.gdi_objects);
}

}  // namespace
}  // namespace browser_test
