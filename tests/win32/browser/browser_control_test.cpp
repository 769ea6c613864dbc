// The real WebBrowser control in our container, in a window of its own. Under
// Wine without Gecko the control makes its HTTP requests but never gets a
// document, so what it does is seen at the session's loopback proxy.

#include "platform/win32/browser_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "test_support.h"

namespace browser_test {
namespace {

// Where the program puts its browser: left of and above the client area,
// reaching below the top of the tab bar and past the right edge.
constexpr RECT kBrowserRect{-16, -72, 976, 568};
constexpr int kReload = 4;

RECT RectInParent(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class BrowserControlTest : public testing::Test {
protected:
    explicit BrowserControlTest(HostWindow::Visibility visibility = HostWindow::kShown) : host_(visibility) {}

    void SetUp() override {
        if (!proxy_.available()) FAIL() << "no proxy log: run under tests/win32/harness/wine_session.sh";
    }

    std::unique_ptr<win32::BrowserControl> CreateBrowser(const TestAddress& address) {
        return win32::BrowserControl::Create(host_.get(), kBrowserRect, address.url.c_str());
    }

    bool WaitForRequests(const TestAddress& address, int count) {
        return PumpUntil([&] { return proxy_.CountRequests(address.path) >= count; });
    }

    ProxyLog proxy_;
    HostWindow host_;
};

TEST_F(BrowserControlTest, RequestsItsStartPageByItselfAtTheGivenPlace) {
    const TestAddress address = UniqueAddress("start");
    const auto browser = CreateBrowser(address);
    ASSERT_TRUE(browser);

    HWND window = BrowserWindowIn(host_.get());
    ASSERT_TRUE(window);
    const RECT placed = RectInParent(window);
    EXPECT_EQ(placed.left, kBrowserRect.left);
    EXPECT_EQ(placed.top, kBrowserRect.top);
    EXPECT_EQ(placed.right, kBrowserRect.right);
    EXPECT_EQ(placed.bottom, kBrowserRect.bottom);
    EXPECT_TRUE(IsWindowVisible(window));

    EXPECT_TRUE(WaitForRequests(address, 1)) << "no request for " << address.path << " in the proxy's log";
}

// Where the window need not be seen: showing a window under Wine takes a while.
class HiddenBrowserControlTest : public BrowserControlTest {
protected:
    HiddenBrowserControlTest() : BrowserControlTest(HostWindow::kHidden) {}
};

TEST_F(HiddenBrowserControlTest, ReloadRequestsThePageAgainWithoutADocument) {
    const TestAddress address = UniqueAddress("reload");
    const auto browser = CreateBrowser(address);
    ASSERT_TRUE(browser);
    ASSERT_TRUE(WaitForRequests(address, 1));

    browser->Command(kReload);
    EXPECT_TRUE(WaitForRequests(address, 2)) << "the reload made no second request";
    browser->Command(kReload);
    EXPECT_TRUE(WaitForRequests(address, 3)) << "a second reload made no third request";
}

// The tab bar lies above the browser's bottom rows and must get the mouse there.
TEST_F(BrowserControlTest, LiesBelowItsSiblingsWhichGetTheMouseWhereTheyOverlap) {
    HWND tab_bar = CreateWindowExW(0, L"BUTTON", L"tabs", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 552, 960, 96,
                                   host_.get(), nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(tab_bar);
    const TestAddress address = UniqueAddress("z-order");
    const auto browser = CreateBrowser(address);
    ASSERT_TRUE(browser);
    HWND window = BrowserWindowIn(host_.get());
    ASSERT_TRUE(window);

    EXPECT_EQ(GetWindow(tab_bar, GW_HWNDLAST), window);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CLIPSIBLINGS);

    ASSERT_TRUE(WaitForRequests(address, 1));
    POINT over_the_tabs{100, 560};
    ClientToScreen(host_.get(), &over_the_tabs);
    EXPECT_EQ(WindowFromPoint(over_the_tabs), tab_bar);
    POINT over_the_page{100, 300};
    ClientToScreen(host_.get(), &over_the_page);
    HWND hit = WindowFromPoint(over_the_page);
    EXPECT_TRUE(hit == window || IsChild(window, hit)) << "the page area is not the browser's";
}

TEST_F(HiddenBrowserControlTest, DestroyingTheControlRemovesItsWindowFromTheParent) {
    const TestAddress address = UniqueAddress("teardown");
    auto browser = CreateBrowser(address);
    ASSERT_TRUE(browser);
    ASSERT_TRUE(WaitForRequests(address, 1));

    browser.reset();
    EXPECT_FALSE(BrowserWindowIn(host_.get()));
}

// Without OLE on the calling thread there is no control to host: Create says
// so and leaves nothing behind in the parent.
TEST(BrowserControlWithoutOle, CreateGivesNoControlAndNoWindow) {
    bool created = true;
    bool window_left = true;
    std::thread([&] {
        const HostWindow host(HostWindow::kHidden);
        created = win32::BrowserControl::Create(host.get(), kBrowserRect, L"http://browser-test.example/none.htm") !=
                  nullptr;
        window_left = BrowserWindowIn(host.get()) != nullptr;
    }).join();
    EXPECT_FALSE(created);
    EXPECT_FALSE(window_left);
}

}  // namespace
}  // namespace browser_test
