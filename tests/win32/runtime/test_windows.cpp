/*
 * Supplies the window descriptions that the runtime tests load, and the helpers they use to
 * inspect the result through plain Win32 calls. A handler packs its window and that window's
 * visibility into a library call on the services it is given. RecordedEvents later unpacks the
 * same argument slots from the fake's entry_calls, so both ends must agree on the layout.
 * TopLevelWindows sees just the calling thread's windows, so it has to run on the thread that
 * created them.
 */
#include "test_windows.h"

#include "app/windows.h"
#include "platform/win32/window.h"

namespace runtime_test {

namespace {

void Record(const runtime::EventContext& event, const char* name) {
    HWND window = reinterpret_cast<HWND>(event.window.value);
    // Slot 3 holds the window and slot 4 its visibility, the indexes RecordedEvents reads.
    // Visibility is sampled now because it may change before the test looks.
    event.services.libraries.CallEntry(u"recorder", name,
                                       {0, 0, 0, event.window.value, IsWindowVisible(window) ? 1u : 0u, 0});
}

constexpr const char* kPages[] = {"one", "two"};

// Listed from the top of the stacking order down, with the tab control last so that its page
// controls lie above it. A page control's rect is relative to its parent: 24, 40 inside kTabRect
// at 8, 152 becomes 32, 192 in the window.
const runtime::ControlDescription kPagesControls[] = {
    {.kind = runtime::ControlKind::Button, .name = "second page button", .rect = {24, 40, 96, 40},
     .parent = "tabs", .page = 1, .text = "two-a"},
    {.kind = runtime::ControlKind::Label, .name = "notice", .rect = {328, 32, 64, 48}, .parent = "tabs",
     .page = 0, .text = "notice"},
    {.kind = runtime::ControlKind::Button, .name = "first page button", .rect = {32, 32, 104, 48},
     .parent = "tabs", .page = 0, .text = "one-a", .on_click = RecordClicked},
    {.kind = runtime::ControlKind::TabControl, .name = "tabs", .rect = kTabRect, .pages = kPages},
};

}  // namespace

void RecordCreated(const runtime::EventContext& event) { Record(event, "created"); }
void RecordClicked(const runtime::EventContext& event) { Record(event, "clicked"); }

std::vector<Recorded> RecordedEvents(const fake::FakeRuntime& fake) {
    std::vector<Recorded> events;
    for (const fake::EntryCall& call : fake.entry_calls) {
        events.push_back({call.entry, reinterpret_cast<HWND>(call.arguments[3]), call.arguments[4] != 0});
    }
    return events;
}

const runtime::WindowDescription kFirstWindow{.caption = "First", .position = {50, 50}, .size = {187, 163},
                                              .styles = app::kLauncherWindow.styles, .controls = {},
                                              .on_created = RecordCreated};
const runtime::WindowDescription kSecondWindow{.caption = "Second", .position = {60, 60}, .size = {380, 250},
                                               .styles = app::kLauncherWindow.styles, .controls = {},
                                               .on_created = RecordCreated};
// Has no created handler, so clicks are the only events it can record.
const runtime::WindowDescription kPagesWindow{.caption = "Pages", .position = {50, 50}, .size = {430, 300},
                                              .styles = app::kLauncherWindow.styles,
                                              .controls = kPagesControls};

namespace {

struct WindowSearch {
    const wchar_t* caption;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    wchar_t class_name[64] = {};
    GetClassNameW(window, class_name, 64);
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, 256);
    if (std::wstring_view(class_name) == win32::kWindowClass && std::wstring_view(caption) == search.caption) {
        search.found.push_back(window);
    }
    // Going on after a match collects duplicates too, which lets a caller notice them.
    return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(const wchar_t* caption) {
    WindowSearch search{caption, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ChildWithText(HWND parent, const wchar_t* text) {
    // Walks the direct children from the top of the Z order, hidden ones included; the first match
    // wins.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t buffer[256] = {};
        GetWindowTextW(child, buffer, 256);
        if (std::wstring_view(buffer) == text) return child;
    }
    return nullptr;
}

RECT ClientRectOf(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    // Passing two points converts both corners of the rectangle from screen to parent client
    // coordinates.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ForgetQuitRequest() {
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

}  // namespace runtime_test
