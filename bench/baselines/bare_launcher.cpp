// The baseline the program is measured against: the same windows written
// directly against Win32, with nothing of the program's runtime, descriptions
// or skin; only the browser control is the program's own, since the system's
// control is what both pay for alike. A launcher of the launcher's size with
// one button; the button opens a window of the main window's size that hosts
// the WebBrowser control at the main window's place; that window opens one
// tutorial-sized window with a label for each kOpenTutorial message the
// benchmark posts to it.

#include <windows.h>

#include <ole2.h>

#include <memory>
#include <optional>

#include "platform/win32/browser_control.h"
#include "platform/win32/com.h"

namespace {

constexpr wchar_t kLauncherClass[] = L"BareLauncher";
constexpr wchar_t kBrowserWindowClass[] = L"BareBrowserWindow";
constexpr wchar_t kTutorialClass[] = L"BareTutorial";
constexpr UINT kOpenTutorial = WM_APP + 1;
constexpr int kLoadButtonId = 1;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// The browser's rectangle in the main window's client area.
constexpr RECT kBrowserRect{-16, -72, -16 + 992, -72 + 640};

struct App {
    HINSTANCE instance = nullptr;
    // OLE only once a browser is needed: the launcher alone does without it.
    std::optional<win32::OleSession> ole;
    HWND browser_window = nullptr;
    std::unique_ptr<win32::BrowserControl> browser;
};

App& AppOf(HWND window) { return *reinterpret_cast<App*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

void StoreApp(HWND window, LPARAM create_lparam) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(create_lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
}

HWND OpenWindow(App& app, const wchar_t* window_class, const wchar_t* caption, int width, int height) {
    HWND window = CreateWindowExW(0, window_class, caption, kWindowStyle, 50, 50, width, height, nullptr, nullptr,
                                  app.instance, &app);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return window;
}

LRESULT CALLBACK LauncherProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_NCCREATE:
        StoreApp(window, lparam);
        break;
    case WM_CREATE:
        CreateWindowExW(0, L"Button", L"加载辅助", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 184, 136,
                        window, reinterpret_cast<HMENU>(kLoadButtonId), AppOf(window).instance, nullptr);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == kLoadButtonId && HIWORD(wparam) == BN_CLICKED) {
            App& app = AppOf(window);
            if (app.browser_window) {
                SetForegroundWindow(app.browser_window);
            } else {
                app.browser_window = OpenWindow(app, kBrowserWindowClass, L"Zorvane3", 962, 674);
            }
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK BrowserWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_NCCREATE:
        StoreApp(window, lparam);
        break;
    case WM_CREATE: {
        App& app = AppOf(window);
        if (!app.ole) app.ole.emplace();
        app.browser = win32::BrowserControl::Create(window, kBrowserRect, BARE_START_PAGE);
        return 0;
    }
    case kOpenTutorial:
        OpenWindow(AppOf(window), kTutorialClass, L"教程", 380, 250);
        return 0;
    case WM_DESTROY: {
        App& app = AppOf(window);
        app.browser.reset();
        app.browser_window = nullptr;
        return 0;
    }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK TutorialProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_NCCREATE:
        StoreApp(window, lparam);
        break;
    case WM_CREATE:
        CreateWindowExW(0, L"Static", L"教程", WS_CHILD | WS_VISIBLE, 0, 0, 376, 224, window, nullptr,
                        AppOf(window).instance, nullptr);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = name;
    RegisterClassExW(&window_class);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    App app;
    app.instance = instance;
    RegisterWindowClass(instance, kLauncherClass, LauncherProcedure);
    RegisterWindowClass(instance, kBrowserWindowClass, BrowserWindowProcedure);
    RegisterWindowClass(instance, kTutorialClass, TutorialProcedure);
    OpenWindow(app, kLauncherClass, L"Tavric辅助启动器", 187, 163);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
