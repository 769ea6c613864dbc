#include "platform/win32/window.h"

#include <algorithm>
#include <string>

#include "platform/win32/button.h"
#include "platform/win32/label.h"
#include "platform/win32/tab.h"
#include "platform/win32/text.h"

namespace win32 {

namespace {

constexpr int kApplicationIcon = 1;
constexpr int kFirstControlId = 100;
// Tab controls open on their first page.
constexpr int kFirstPage = 0;

bool SameName(const char* a, const char* b) { return std::string_view(a) == std::string_view(b); }

HICON ApplicationIcon(HINSTANCE module, int metric_x, int metric_y) {
    return static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(kApplicationIcon), IMAGE_ICON,
                                         GetSystemMetrics(metric_x), GetSystemMetrics(metric_y), LR_SHARED));
}

// The frame's sizing edges answer as plain border.
LRESULT RefuseSizingEdges(LRESULT hit) { return hit >= HTSIZEFIRST && hit <= HTSIZELAST ? HTBORDER : hit; }

}  // namespace

// The stored outer sizes are laid out for a sizing frame: only with it does a
// window's client area end where its filling controls end (the launcher's
// button covers the client area). A window that is not resizable keeps that
// frame and refuses to be sized (see RefuseSizing).
DWORD TopLevelStyle(const runtime::WindowStyle& style) {
    DWORD bits = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
    if (style.minimize_box) bits |= WS_MINIMIZEBOX;
    if (style.resizable) bits |= WS_MAXIMIZEBOX;
    return bits;
}

RegisteredClass TopLevelWindow::RegisterWindowClass(HINSTANCE module) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = Procedure;
    window_class.hInstance = module;
    window_class.hIcon = ApplicationIcon(module, SM_CXICON, SM_CYICON);
    window_class.hIconSm = ApplicationIcon(module, SM_CXSMICON, SM_CYSMICON);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = kWindowClass;
    return RegisteredClass(window_class);
}

TopLevelWindow::TopLevelWindow(const runtime::WindowDescription& description, const runtime::Services& services,
                               SharedResources& shared, std::function<void()> on_destroyed)
    : description_(description), services_(services), shared_(shared), on_destroyed_(std::move(on_destroyed)) {}

std::unique_ptr<TopLevelWindow> TopLevelWindow::Create(HINSTANCE module,
                                                       const runtime::WindowDescription& description,
                                                       const runtime::Services& services,
                                                       SharedResources& shared,
                                                       std::function<void()> on_destroyed) {
    std::unique_ptr<TopLevelWindow> self(
        new TopLevelWindow(description, services, shared, std::move(on_destroyed)));
    const std::wstring caption = WideFromCp936(description.caption);
    // The stored size is the outer size, which is what CreateWindowExW takes.
    const HWND window =
        CreateWindowExW(0, kWindowClass, caption.c_str(), TopLevelStyle(description.styles->window),
                        description.position.x, description.position.y, description.size.width,
                        description.size.height, nullptr, nullptr, module, self.get());
    if (!self->window_) return nullptr;
    if (!description.styles->window.resizable) DeleteMenu(GetSystemMenu(window, FALSE), SC_SIZE, MF_BYCOMMAND);
    self->CreateControls();
    self->StackControls();
    return self;
}

TopLevelWindow::~TopLevelWindow() {
    if (!window_) return;
    // Destroyed by the runtime rather than by the player: no callback any more.
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
    browsers_.clear();
    window_.reset();
}

runtime::WindowInstance TopLevelWindow::instance() const {
    return {reinterpret_cast<std::uintptr_t>(window_.get())};
}

void TopLevelWindow::ShowAndAnnounce() {
    // The handle is kept: the event may close the window, and with it end this object.
    const HWND window = window_.get();
    ShowWindow(window, SW_SHOWNORMAL);
    // Painted after the event, which may restyle the window (the main window
    // puts the skin on): the first paint is then the only one.
    if (description_.on_created) description_.on_created(runtime::EventContext{services_, instance()});
    UpdateWindow(window);
}

void TopLevelWindow::BringToFront() {
    if (IsIconic(window_.get())) ShowWindow(window_.get(), SW_RESTORE);
    SetForegroundWindow(window_.get());
}

BrowserControl* TopLevelWindow::Browser(std::string_view name) const {
    const auto browser = std::ranges::find(browsers_, name, &NamedBrowser::name);
    return browser == browsers_.end() ? nullptr : browser->control.get();
}

bool TopLevelWindow::TranslateAccelerator(MSG& message) const {
    HWND focus = GetFocus();
    if (!focus || focus == window_.get() || !IsChild(window_.get(), focus)) return false;
    if (std::ranges::find(controls_, focus, &Control::handle) != controls_.end()) return false;
    return std::ranges::any_of(browsers_, [&](const NamedBrowser& browser) {
        return browser.control && browser.control->TranslateAccelerator(message);
    });
}

// Created from the bottom of the drawing order up (a new child window joins
// its siblings at the bottom, so StackControls then sets the order the
// description gives).
void TopLevelWindow::CreateControls() {
    const auto controls = description_.controls;
    for (std::size_t index = controls.size(); index-- > 0;) {
        const runtime::ControlDescription& control = controls[index];
        const std::wstring text = WideFromCp936(control.text);
        ControlArgs args{.parent = window_.get(),
                         .rect = PlacementOf(control),
                         .text = text.c_str(),
                         .id = kFirstControlId + static_cast<int>(index),
                         .font = shared_.ButtonFont(),
                         .visible = !control.parent || control.page == kFirstPage};
        HWND handle = nullptr;
        switch (control.kind) {
        case runtime::ControlKind::Button:
            handle = CreateButton(args);
            break;
        case runtime::ControlKind::Label:
            args.font = shared_.LabelFont(description_.styles->label.font);
            handle = CreateLabel(args);
            break;
        case runtime::ControlKind::TabControl:
            shared_.PrepareTabControls();
            handle = CreateTabControl(args, control.pages);
            break;
        case runtime::ControlKind::Browser:
            // The description's text is the browser's start page.
            shared_.PrepareBrowsers();
            browsers_.push_back({control.name, BrowserControl::Create(window_.get(), args.rect, args.text)});
            continue;
        }
        controls_.insert(controls_.begin(), Control{&control, args.id, handle});
    }
}

// The description lists controls from the top of the drawing order down.
// Browsers are not in the chain: they stay below everything else.
void TopLevelWindow::StackControls() const {
    HWND above = HWND_TOP;
    for (const Control& control : controls_) {
        if (!control.handle) continue;
        SetWindowPos(control.handle, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = control.handle;
    }
}

// A control on a tab page is placed relative to the tab control's whole
// rectangle, the row of tabs included.
RECT TopLevelWindow::PlacementOf(const runtime::ControlDescription& control) const {
    const runtime::Rect& rect = control.rect;
    RECT placement{rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
    if (!control.parent) return placement;
    const auto controls = description_.controls;
    const auto parent = std::ranges::find_if(
        controls, [&](const runtime::ControlDescription& other) { return SameName(other.name, control.parent); });
    if (parent == controls.end()) return placement;
    const RECT origin = PlacementOf(*parent);
    OffsetRect(&placement, origin.left, origin.top);
    return placement;
}

void TopLevelWindow::ShowPage(HWND tab_control, int page) const {
    const auto tab = std::ranges::find(controls_, tab_control, &Control::handle);
    if (tab == controls_.end()) return;
    for (const Control& control : controls_) {
        const runtime::ControlDescription& description = *control.description;
        if (!description.parent || !SameName(description.parent, tab->description->name)) continue;
        ShowWindow(control.handle, description.page == page ? SW_SHOWNA : SW_HIDE);
    }
}

void TopLevelWindow::Click(int control_id) const {
    const auto control = std::ranges::find(controls_, control_id, &Control::id);
    if (control == controls_.end() || !control->description->on_click) return;
    control->description->on_click(runtime::EventContext{services_, instance()});
}

LRESULT CALLBACK TopLevelWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TopLevelWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_.reset(window);
    }
    auto* self = reinterpret_cast<TopLevelWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        // The system has destroyed the window; the callback may delete this
        // object, so nothing of it is touched afterwards.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_.release();
        const std::function<void()> on_destroyed = std::move(self->on_destroyed_);
        if (on_destroyed) on_destroyed();
        return DefWindowProcW(window, message, wparam, lparam);
    }
    return self->HandleMessage(message, wparam, lparam);
}

LRESULT TopLevelWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wparam) == BN_CLICKED && lparam) Click(LOWORD(wparam));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        if (header->code == TCN_SELCHANGE) ShowPage(header->hwndFrom, SelectedPage(header->hwndFrom));
        return 0;
    }
    case WM_NCHITTEST: {
        const LRESULT hit = DefWindowProcW(window_.get(), message, wparam, lparam);
        return description_.styles->window.resizable ? hit : RefuseSizingEdges(hit);
    }
    case WM_GETMINMAXINFO:
        if (!description_.styles->window.resizable) {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
            limits->ptMinTrackSize = limits->ptMaxTrackSize = {description_.size.width, description_.size.height};
            return 0;
        }
        return DefWindowProcW(window_.get(), message, wparam, lparam);
    case WM_DESTROY:
        // The browser must let go of its site while its parent window still exists.
        browsers_.clear();
        return 0;
    default:
        return DefWindowProcW(window_.get(), message, wparam, lparam);
    }
}

}  // namespace win32
