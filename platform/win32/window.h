#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/win32/browser_control.h"
#include "platform/win32/handles.h"
#include "platform/win32/shared_resources.h"

namespace win32 {

inline constexpr wchar_t kWindowClass[] = L"ZorvaneWindow";

// The window style bits of a top-level window of the given style.
DWORD TopLevelStyle(const runtime::WindowStyle& style);

// One open top-level window built from its description: the window, its
// controls and its browsers; fonts and system parts come from `shared`. The runtime owns it; when the player
// closes the window, `on_destroyed` runs as the window's last act, and may
// delete this object.
class TopLevelWindow {
public:
    // The class of every top-level window, with the application icon.
    static RegisteredClass RegisterWindowClass(HINSTANCE module);

    // Creates the window and all its controls, not yet shown. Null when the
    // window cannot be created.
    static std::unique_ptr<TopLevelWindow> Create(HINSTANCE module, const runtime::WindowDescription& description,
                                                  const runtime::Services& services, SharedResources& shared,
                                                  std::function<void()> on_destroyed);
    TopLevelWindow(const TopLevelWindow&) = delete;
    TopLevelWindow& operator=(const TopLevelWindow&) = delete;
    ~TopLevelWindow();

    HWND handle() const { return window_.get(); }
    runtime::WindowInstance instance() const;

    // Shows the window, raises its created event, then paints it.
    void ShowAndAnnounce();
    void BringToFront();

    // The window's browser control of that name, or null.
    BrowserControl* Browser(std::string_view name) const;

    // Offers a keyboard message to the browser when the focus is inside it.
    bool TranslateAccelerator(MSG& message) const;

private:
    struct Control {
        const runtime::ControlDescription* description;
        int id;
        HWND handle;
    };
    struct NamedBrowser {
        std::string_view name;
        std::unique_ptr<BrowserControl> control;
    };

    TopLevelWindow(const runtime::WindowDescription& description, const runtime::Services& services,
                   SharedResources& shared, std::function<void()> on_destroyed);

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

    void CreateControls();
    void StackControls() const;
    RECT PlacementOf(const runtime::ControlDescription& control) const;
    void ShowPage(HWND tab_control, int page) const;
    void Click(int control_id) const;

    const runtime::WindowDescription& description_;
    const runtime::Services& services_;
    SharedResources& shared_;
    std::function<void()> on_destroyed_;
    UniqueWindow window_;
    std::vector<Control> controls_;  // in description order, browsers left out
    std::vector<NamedBrowser> browsers_;
};

}  // namespace win32
