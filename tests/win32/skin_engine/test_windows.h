#pragma once

// Real windows for the engine to skin, and ways to read what they show.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <utility>
#include <vector>

// A window destroyed with its owner.
class OwnedWindow {
public:
    OwnedWindow() = default;
    explicit OwnedWindow(HWND window) : window_(window) {}
    OwnedWindow(OwnedWindow&& other) noexcept : window_(std::exchange(other.window_, nullptr)) {}
    OwnedWindow& operator=(OwnedWindow&& other) noexcept {
        std::swap(window_, other.window_);
        return *this;
    }
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;
    ~OwnedWindow() {
        if (window_) DestroyWindow(window_);
    }
    HWND get() const { return window_; }

private:
    HWND window_ = nullptr;
};

using Pixels = std::vector<std::uint32_t>;

// The client area of `window` as it is on the screen now.
Pixels Capture(HWND window);
COLORREF PixelAt(HWND window, POINT client_point);
std::size_t LiveGdiObjects();
std::size_t PrivateBytes();

// Client points of the test window that no text or control covers.
inline constexpr POINT kBlankSpot = {300, 240};
inline constexpr POINT kLabelBlankSpot = {110, 28};  // in a label or static
inline constexpr POINT kButtonCorner = {1, 1};       // in a button

// A top-level window with a push button, a standard static, a label of a
// class of its own that asks its parent for colours, and a tab control with
// two tabs; shown and painted.
class TestWindow {
public:
    TestWindow();

    HWND top() const { return top_.get(); }
    HWND button() const { return button_; }
    HWND static_text() const { return static_text_; }
    HWND label() const { return label_; }
    HWND page_label() const { return page_label_; }  // stands over the tab control, as tab pages' controls do
    HWND tab() const { return tab_; }
    std::vector<HWND> Parts() const { return {top(), button_, static_text_, label_, tab_, page_label_}; }

    // Paints whatever is invalid, now.
    void Paint() const;
    // Moves the cursor over the button, as the player would.
    void HoverButton() const;
    // A point inside tab `index`, clear of its caption.
    POINT InsideTab(int index) const;
    // A pixel in the middle of the caption bar, clear of its text and buttons.
    COLORREF CaptionPixel() const;
    // True when any part's procedure is no longer its class's.
    bool ProceduresReplaced() const;

private:
    OwnedWindow top_;
    HWND button_;
    HWND static_text_;
    HWND label_;
    HWND tab_;
    HWND page_label_;
};

// True when `label` stands over a tab control of its parent.
bool IsOverTab(HWND label);

void InvalidateAll(const TestWindow& window);

// A top-level window holding windows of the web browser's classes, a browser
// host of a class the engine cannot know, push buttons inside each, and one
// push button of its own.
class BrowserLikeWindow {
public:
    BrowserLikeWindow();

    bool AnyInnerProcedureReplaced() const;
    bool OwnButtonProcedureReplaced() const;

private:
    OwnedWindow top_;
    HWND own_button_;
    std::vector<HWND> inner_;
};
