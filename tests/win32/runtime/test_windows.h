#pragma once

// Small window descriptions for the runtime's tests, in the program's shared
// styles, and handlers that report through the services they are called with.

#include <string>
#include <vector>

#include "fake_runtime.h"
#include "platform/runtime/window_description.h"
#include "platform/win32/win32.h"

namespace runtime_test {

// Handlers are plain functions. These report each call to the recording
// fake's library service: the event's name, its window and whether that
// window was visible at the time.
void RecordCreated(const runtime::EventContext& event);
void RecordClicked(const runtime::EventContext& event);

struct Recorded {
    std::string event;
    HWND window;
    bool window_visible;
};
std::vector<Recorded> RecordedEvents(const fake::FakeRuntime& fake);

// Two plain windows with a created event, and one with a tab control whose
// pages hold a label and buttons.
extern const runtime::WindowDescription kFirstWindow;
extern const runtime::WindowDescription kSecondWindow;
extern const runtime::WindowDescription kPagesWindow;

inline constexpr runtime::Rect kTabRect{8, 152, 400, 96};

// The program's top-level windows on this thread with that caption.
std::vector<HWND> TopLevelWindows(const wchar_t* caption);

// The child of `parent` with that window text.
HWND ChildWithText(HWND parent, const wchar_t* text);

RECT ClientRectOf(HWND child);

// Removes a quit request that the last closed window left for a loop that
// the test did not run.
void ForgetQuitRequest();

}  // namespace runtime_test
