/*
 * Operates windows through real mouse input instead of messages to the control. A click brings the
 * top-level window to the front, waits until the control lies under the point, moves the cursor
 * there and presses the button. The cursor and the foreground window belong to the whole desktop,
 * so two tests must not click on it at the same time.
 */
#include "driver/user_input.h"

#include "driver/wait.h"
#include "driver/windows_query.h"

namespace driver {

namespace {

// A child of the control counts too, since the point may hit one.
bool Under(HWND window, HWND control) { return window == control || IsChild(control, window); }

void PressLeftButton() {
    INPUT clicks[2]{};
    clicks[0].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].type = INPUT_MOUSE;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // One call for both events keeps other input from coming between press and release.
    SendInput(2, clicks, sizeof(INPUT));
}

}  // namespace

void BringToFront(HWND top) {
    WaitOrThrow(
        [&] {
            if (GetForegroundWindow() == top) return true;
            // Several windows share the position (50, 50): raise it, then ask for the focus.
            SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            // The request can be refused, so the next poll checks the result and asks again if
            // needed.
            SetForegroundWindow(top);
            return false;
        },
        "\"" + Utf8(WindowText(top)) + "\" to come to the front");
}

void ClickAt(HWND control, POINT point) {
    const HWND top = GetAncestor(control, GA_ROOT);
    BringToFront(top);
    // Converts the local copy in place; from here on the point is in screen coordinates.
    ClientToScreen(control, &point);
    WaitOrThrow([&] { return Under(WindowFromPoint(point), control); },
                "\"" + Utf8(WindowText(control)) + "\" to be the window under the mouse at (" +
                    std::to_string(point.x) + ", " + std::to_string(point.y) + ")");
    SetCursorPos(point.x, point.y);
    PressLeftButton();
}

void Click(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    ClickAt(control, POINT{(client.right - client.left) / 2, (client.bottom - client.top) / 2});
}

void ClickUntil(HWND control, const std::function<bool()>& done, const std::string& what) {
    constexpr auto kPatience = std::chrono::milliseconds(3000);
    WaitOrThrow(
        [&] {
            // Clicks again whenever three seconds pass without success, so a repeated click must
            // do no harm.
            Click(control);
            return static_cast<bool>(WaitUntil(done, what, kPatience));
        },
        what);
}

void CloseLikeUser(HWND top) {
    // Read now, because the text is gone once the window is closed.
    const std::string caption = Utf8(WindowText(top));
    // Posting returns at once, so a question shown on closing cannot block the test here.
    PostMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    WaitOrThrow([&] { return !IsWindow(top); }, "\"" + caption + "\" to close");
}

}  // namespace driver
