/*
 * Opens windows, keyed by the address of their description, and runs the loop that feeds them. A
 * window enters the map in LoadWindow and leaves it through Forget, the callback given to Create;
 * once the map is empty, Forget posts the quit message that ends RunMessageLoop. Browser commands
 * and keys reach their window through WindowHolding, which searches the same map.
 */
#include "platform/win32/win32_runtime.h"

#include <algorithm>
#include <string>

#include "platform/win32/label.h"
#include "platform/win32/text.h"

namespace win32 {

namespace {

bool IsKeyboardMessage(const MSG& message) {
    return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
}

}  // namespace

Win32Runtime::Win32Runtime(HINSTANCE module, runtime::FileService& files, runtime::LibraryService& libraries)
    : module_(module),
      window_class_(TopLevelWindow::RegisterWindowClass(module)),
      label_class_(RegisterLabelClass(module)),
      services_{*this, *this, files, libraries} {}

Win32Runtime::~Win32Runtime() = default;

// Every load is modeless: the program asks for nothing else.
void Win32Runtime::LoadWindow(const runtime::WindowDescription& window, bool /*modal*/) {
    if (const auto open = open_windows_.find(&window); open != open_windows_.end()) {
        open->second->BringToFront();
        return;
    }
    auto created = TopLevelWindow::Create(module_, window, services_, shared_, [this, &window] { Forget(window); });
    if (!created) return;
    // Stored before it is announced, so that SendBrowserCommand can already find it from the
    // creation event. That event may also close the window, so `opened` is not used afterwards.
    TopLevelWindow& opened = *(open_windows_[&window] = std::move(created));
    opened.ShowAndAnnounce();
}

void Win32Runtime::RunMessageLoop() {
    MSG message;
    // 0 means WM_QUIT and -1 an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsKeyboardMessage(message)) {
            const TopLevelWindow* window = WindowHolding(GetFocus());
            // A key the browser took must not be dispatched a second time.
            if (window && window->TranslateAccelerator(message)) continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Runtime::SendBrowserCommand(runtime::WindowInstance window, const char* control, int command) {
    const TopLevelWindow* open = WindowHolding(reinterpret_cast<HWND>(window.value));
    if (!open) return;
    if (BrowserControl* browser = open->Browser(control)) browser->Command(command);
}

void Win32Runtime::OpenInDefaultBrowser(const char* address) {
    const std::wstring wide = WideFromCp936(address);
    shared_.OpenInDefaultBrowser(wide.c_str());
}

void Win32Runtime::Forget(const runtime::WindowDescription& window) {
    open_windows_.erase(&window);
    if (open_windows_.empty()) PostQuitMessage(0);
}

const TopLevelWindow* Win32Runtime::WindowHolding(HWND window) const {
    if (!window) return nullptr;
    // The focus may lie several children deep, while the map's windows are known by their
    // top-level handles.
    HWND top_level = GetAncestor(window, GA_ROOT);
    const auto open = std::ranges::find_if(open_windows_, [&](const auto& entry) {
        return entry.second->handle() == top_level;
    });
    return open == open_windows_.end() ? nullptr : open->second.get();
}

}  // namespace win32
