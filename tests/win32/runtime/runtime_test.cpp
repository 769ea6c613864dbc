// The runtime's own rules: one window per description, and the message loop
// that runs until the last of the program's windows has closed.

#include <gtest/gtest.h>

#include "test_windows.h"
#include "platform/win32/win32_runtime.h"

namespace runtime_test {
namespace {

class RuntimeTest : public ::testing::Test {
protected:
    ~RuntimeTest() override { ForgetQuitRequest(); }

    fake::FakeRuntime fake;
    win32::Win32Runtime runtime{GetModuleHandleW(nullptr), fake, fake};
};

TEST_F(RuntimeTest, LoadingAnOpenWindowAgainRestoresItInsteadOfMakingASecond) {
    runtime.LoadWindow(kFirstWindow, false);
    const std::vector<HWND> opened = TopLevelWindows(L"First");
    ASSERT_EQ(opened.size(), 1u);
    ShowWindow(opened.front(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(opened.front()));

    runtime.LoadWindow(kFirstWindow, false);

    EXPECT_EQ(TopLevelWindows(L"First"), opened);
    EXPECT_FALSE(IsIconic(opened.front()));
    EXPECT_EQ(RecordedEvents(fake).size(), 1u) << "the created event fires only for a new window";
}

TEST_F(RuntimeTest, EachDescriptionHasAWindowOfItsOwn) {
    runtime.LoadWindow(kFirstWindow, false);
    runtime.LoadWindow(kSecondWindow, false);

    EXPECT_EQ(TopLevelWindows(L"First").size(), 1u);
    EXPECT_EQ(TopLevelWindows(L"Second").size(), 1u);
}

// What happens while the loop runs is driven from a timer: it fires only once
// the queue holds nothing else, and never after the loop has been asked to
// end. The timer's id is the script it runs.
struct LoopScript {
    HWND first;
    HWND second;
    win32::Win32Runtime* runtime;
    int step = 0;
    bool second_alive_after_first_closed = false;
    HWND first_reopened = nullptr;
};

void CALLBACK RunScriptStep(HWND timer_window, UINT, UINT_PTR timer, DWORD) {
    LoopScript& script = *reinterpret_cast<LoopScript*>(timer);
    switch (script.step++) {
    case 0:
        PostMessageW(script.first, WM_CLOSE, 0, 0);
        break;
    case 1:
        script.second_alive_after_first_closed = IsWindow(script.second) && !IsWindow(script.first);
        script.runtime->LoadWindow(kFirstWindow, false);
        script.first_reopened = TopLevelWindows(L"First").at(0);
        PostMessageW(script.first_reopened, WM_CLOSE, 0, 0);
        PostMessageW(script.second, WM_CLOSE, 0, 0);
        break;
    default:
        KillTimer(timer_window, timer);
        break;
    }
}

TEST_F(RuntimeTest, TheLoopRunsUntilTheLastWindowHasClosed) {
    runtime.LoadWindow(kFirstWindow, false);
    runtime.LoadWindow(kSecondWindow, false);
    LoopScript script{TopLevelWindows(L"First").front(), TopLevelWindows(L"Second").front(), &runtime};
    const win32::UniqueWindow timer_window(
        CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    SetTimer(timer_window.get(), reinterpret_cast<UINT_PTR>(&script), 1, RunScriptStep);

    runtime.RunMessageLoop();

    KillTimer(timer_window.get(), reinterpret_cast<UINT_PTR>(&script));
    EXPECT_TRUE(script.second_alive_after_first_closed);
    EXPECT_GE(script.step, 2) << "the loop ended before the last window closed";
    EXPECT_TRUE(TopLevelWindows(L"First").empty());
    EXPECT_TRUE(TopLevelWindows(L"Second").empty());
    // A window loaded again after it was closed is built afresh.
    ASSERT_NE(script.first_reopened, nullptr);
    EXPECT_NE(script.first_reopened, script.first);
    EXPECT_EQ(RecordedEvents(fake).size(), 3u);
}

}  // namespace
}  // namespace runtime_test
