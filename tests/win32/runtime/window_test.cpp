// Windows and controls as the runtime builds them from a description.

#include <gtest/gtest.h>

#include "test_windows.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_runtime.h"

namespace runtime_test {
namespace {

class WindowTest : public ::testing::Test {
protected:
    // A quit request belongs to the thread, not to the fixture, so one left behind could end a
    // message loop run by a later test.
    ~WindowTest() override { ForgetQuitRequest(); }

    // Finds the window by its caption, converted from code page 936 as the runtime's texts are.
    // The result is null unless exactly one window of this thread has that caption, so a leftover
    // window fails the test instead of being mistaken for the new one.
    HWND Load(const runtime::WindowDescription& description) {
        runtime.LoadWindow(description, false);
        const std::vector<HWND> windows = TopLevelWindows(win32::WideFromCp936(description.caption).c_str());
        return windows.size() == 1 ? windows.front() : nullptr;
    }

    // Declared before the runtime that is handed it twice, so it is constructed first and
    // destroyed last.
    fake::FakeRuntime fake;
    win32::Win32Runtime runtime{GetModuleHandleW(nullptr), fake, fake};
};

TEST_F(WindowTest, OpensAtItsStoredPositionAndOuterSizeAsAFixedTopLevelWindow) {
    HWND window = Load(kSecondWindow);
    ASSERT_NE(window, nullptr);

    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 60);
    EXPECT_EQ(outer.top, 60);
    EXPECT_EQ(outer.right - outer.left, 380);
    EXPECT_EQ(outer.bottom - outer.top, 250);

    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    EXPECT_EQ(GetParent(window), nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(WindowTest, KeepsItsSizingFrameButCannotBeSized) {
    HWND window = Load(kSecondWindow);
    ASSERT_NE(window, nullptr);

    // The client area is what a sizing frame leaves, as the stored sizes expect.
    RECT client;
    GetClientRect(window, &client);
    const int frame = GetSystemMetrics(SM_CXSIZEFRAME);
    // A client rectangle starts at 0, so its right side is its width. With a sizing frame of 4
    // pixels on each side, 380 leaves 372.
    EXPECT_EQ(client.right, 380 - 2 * frame);

    RECT outer;
    GetWindowRect(window, &outer);
    // The right and bottom of a window rectangle lie just outside it, hence the minus 1. For a
    // window from 60, 60 to 440, 310 the first point is 439, 185.
    const POINT edges[] = {{outer.right - 1, (outer.top + outer.bottom) / 2},
                           {(outer.left + outer.right) / 2, outer.bottom - 1},
                           {outer.right - 1, outer.bottom - 1},
                           {outer.left, (outer.top + outer.bottom) / 2}};
    for (const POINT edge : edges) {
        // WM_NCHITTEST takes screen coordinates, which GetWindowRect already gives. Any answer
        // outside the range of sizing codes will do, since the frame may report itself as a plain
        // border.
        const LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y));
        EXPECT_TRUE(hit < HTSIZEFIRST || hit > HTSIZELAST) << "edge (" << edge.x << ", " << edge.y << ") sizes";
    }
    // GetMenuState gives -1 for an item that does not exist, so the Size command must be gone from
    // the system menu, not merely grayed.
    EXPECT_EQ(GetMenuState(GetSystemMenu(window, FALSE), SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));

    // Zeroed first, so the limits checked below must be filled in while the message is handled.
    // Equal minimum and maximum leave the window a single size.
    MINMAXINFO limits{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMaxTrackSize.x, 380);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 250);
    EXPECT_EQ(limits.ptMinTrackSize.x, 380);
    EXPECT_EQ(limits.ptMinTrackSize.y, 250);
}

TEST_F(WindowTest, CreatedEventFiresOnceWithTheShownWindow) {
    HWND window = Load(kFirstWindow);
    ASSERT_NE(window, nullptr);

    // No message loop runs between Load and this read, so the event must fire while the window is
    // being loaded, and after it has been shown.
    const std::vector<Recorded> events = RecordedEvents(fake);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, "created");
    EXPECT_EQ(events[0].window, window);
    EXPECT_TRUE(events[0].window_visible);
}

TEST_F(WindowTest, PageControlsArePlacedInTheTabControlsWholeRectangle) {
    HWND window = Load(kPagesWindow);
    ASSERT_NE(window, nullptr);

    struct Case {
        const wchar_t* text;
        RECT expected;
    };
    // Offsets count from the tab control's outer corner, with the tab strip included. For "two-a"
    // that gives left 8 + 24 = 32, top 152 + 40 = 192, right 128 and bottom 232. The empty text
    // finds the tab control itself, the one child without a text.
    const Case cases[] = {
        {L"two-a", {kTabRect.left + 24, kTabRect.top + 40, kTabRect.left + 24 + 96, kTabRect.top + 40 + 40}},
        {L"notice", {kTabRect.left + 328, kTabRect.top + 32, kTabRect.left + 328 + 64, kTabRect.top + 32 + 48}},
        {L"one-a", {kTabRect.left + 32, kTabRect.top + 32, kTabRect.left + 32 + 104, kTabRect.top + 32 + 48}},
        {L"", {kTabRect.left, kTabRect.top, kTabRect.left + kTabRect.width, kTabRect.top + kTabRect.height}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "control with text \"" << c.text << "\"");
        HWND control = ChildWithText(window, c.text);
        ASSERT_NE(control, nullptr);
        const RECT placed = ClientRectOf(control);
        EXPECT_EQ(placed.left, c.expected.left);
        EXPECT_EQ(placed.top, c.expected.top);
        EXPECT_EQ(placed.right, c.expected.right);
        EXPECT_EQ(placed.bottom, c.expected.bottom);
        // The page controls overlap their sibling, the tab control. Without this style the tab
        // control could paint over them.
        EXPECT_TRUE(GetWindowLongPtrW(control, GWL_STYLE) & WS_CLIPSIBLINGS);
    }
}

TEST_F(WindowTest, ControlsAreStackedInDescriptionOrderWithPagesAboveTheirTabControl) {
    HWND window = Load(kPagesWindow);
    ASSERT_NE(window, nullptr);

    std::vector<std::wstring> from_top;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it. Visibility plays no part,
    // so "two-a" is listed although its page is not showing.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t class_name[64] = {};
        GetClassNameW(child, class_name, 64);
        wchar_t text[64] = {};
        GetWindowTextW(child, text, 64);
        from_top.push_back(std::wstring(class_name) + L":" + text);
    }
    EXPECT_EQ(from_top, (std::vector<std::wstring>{L"Button:two-a", L"ZorvaneLabel:notice", L"Button:one-a",
                                                   L"SysTabControl32:"}));
}

TEST_F(WindowTest, ChoosingAPageShowsItsControlsAndHidesTheOthers) {
    HWND window = Load(kPagesWindow);
    ASSERT_NE(window, nullptr);
    HWND tabs = FindWindowExW(window, nullptr, WC_TABCONTROLW, nullptr);
    ASSERT_NE(tabs, nullptr);
    // The handles are taken once and checked after every switch, so the controls must be shown and
    // hidden, not destroyed and created again.
    HWND first_page[] = {ChildWithText(window, L"notice"), ChildWithText(window, L"one-a")};
    HWND second_page = ChildWithText(window, L"two-a");

    const auto expect_page = [&](int page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        for (HWND control : first_page) EXPECT_EQ(IsWindowVisible(control) != FALSE, page == 0);
        EXPECT_EQ(IsWindowVisible(second_page) != FALSE, page == 1);
    };
    // Chosen with the mouse, as the player does, so that the tab control
    // sends its own notifications.
    const auto click_tab = [&](int page) {
        // The item rectangle and the mouse messages both use the tab control's client coordinates,
        // so the middle of the tab needs no conversion. TCM_SETCURSEL would not serve here, as it
        // changes the selection without sending TCN_SELCHANGE.
        RECT item{};
        SendMessageW(tabs, TCM_GETITEMRECT, page, reinterpret_cast<LPARAM>(&item));
        const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageW(tabs, WM_LBUTTONUP, 0, point);
    };

    // The first page must already be showing before any tab is chosen.
    expect_page(0);
    click_tab(1);
    expect_page(1);
    click_tab(0);
    expect_page(0);
}

TEST_F(WindowTest, AButtonClickCallsItsHandlerWithTheTopLevelWindow) {
    HWND window = Load(kPagesWindow);
    ASSERT_NE(window, nullptr);

    // BM_CLICK is sent, not posted, so the handler has run by the time each call returns and no
    // message loop is needed.
    SendMessageW(ChildWithText(window, L"one-a"), BM_CLICK, 0, 0);
    SendMessageW(ChildWithText(window, L"one-a"), BM_CLICK, 0, 0);

    const std::vector<Recorded> events = RecordedEvents(fake);
    // Two clicks must give exactly two records, one for each.
    ASSERT_EQ(events.size(), 2u);
    for (const Recorded& event : events) {
        EXPECT_EQ(event.event, "clicked");
        EXPECT_EQ(event.window, window);
    }
}

}  // namespace
}  // namespace runtime_test
