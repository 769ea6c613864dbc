// A small program for the driver's own tests: a window at (50, 50) with a
// button that opens a second window, and a tab control with one button on
// each page. Closing the first window ends the program with exit code 3.

#include <windows.h>

#include <commctrl.h>

#include <initializer_list>

namespace {

// Control ids, unique within the main window: CreateWindowExW takes them in the menu argument, and
// GetDlgItem and WM_COMMAND use them to tell the buttons apart.
constexpr int kOpenButton = 1;
constexpr int kTabs = 2;
constexpr int kFirstPageButton = 3;
constexpr int kSecondPageButton = 4;
constexpr int kExitCode = 3;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// The box's right and bottom are used as width and height, not as edges: {10, 80, 100, 30} is 100
// wide and ends at x = 110.
HWND Child(HWND parent, const wchar_t* window_class, const wchar_t* text, DWORD style, RECT box, int id) {
    return CreateWindowExW(0, window_class, text, WS_CHILD | style, box.left, box.top, box.right, box.bottom, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
}

// The page buttons are children of the main window, not of the tab control, so switching pages
// means showing one and hiding the other by hand.
void ShowPage(HWND window, int page) {
    ShowWindow(GetDlgItem(window, kFirstPageButton), page == 0 ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(window, kSecondPageButton), page == 1 ? SW_SHOW : SW_HIDE);
}

// Leaves everything to the default handling, so closing a second window destroys it without
// posting a quit message.
LRESULT CALLBACK SecondProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK MainProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE: {
        Child(window, L"Button", L"Open", WS_VISIBLE | BS_PUSHBUTTON, {0, 0, 100, 30}, kOpenButton);
        HWND tabs = Child(window, WC_TABCONTROLW, L"", WS_VISIBLE | WS_CLIPSIBLINGS, {0, 40, 280, 100}, kTabs);
        for (const wchar_t* caption : {L"One", L"Two"}) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(caption);
            // The current count is the index of the next free place, so each item is appended:
            // "One" goes to 0 and "Two" to 1, the page numbers ShowPage expects.
            const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
            SendMessageW(tabs, TCM_INSERTITEMW, count, reinterpret_cast<LPARAM>(&item));
        }
        Child(window, L"Button", L"First page", BS_PUSHBUTTON, {10, 80, 100, 30}, kFirstPageButton);
        Child(window, L"Button", L"Second page", BS_PUSHBUTTON, {120, 80, 100, 30}, kSecondPageButton);
        // The tab control covers y from 40 to 140 and the buttons y from 80 to 110, so they
        // overlap as siblings. Raised above it, the buttons receive the clicks, and
        // WS_CLIPSIBLINGS keeps the tab control from painting over them.
        for (int id : {kFirstPageButton, kSecondPageButton})
            SetWindowPos(GetDlgItem(window, id), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ShowPage(window, 0);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == kOpenButton && HIWORD(wparam) == BN_CLICKED) {
            CreateWindowExW(0, L"HarnessSecond", L"Second window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 50, 200,
                            150, nullptr, nullptr, Instance(), nullptr);
        }
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        // TCN_SELCHANGE comes after the selection has changed, so the control can be asked for the
        // new index.
        if (header->code == TCN_SELCHANGE)
            ShowPage(window, static_cast<int>(SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
        return 0;
    }
    case WM_DESTROY:
        // Closing the window reaches this through DefWindowProcW, which destroys it on WM_CLOSE.
        PostQuitMessage(kExitCode);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

void Register(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = Instance();
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = name;
    RegisterClassW(&window_class);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The tab control class must be registered before the main window exists, because WM_CREATE
    // runs inside CreateWindowExW and creates the tab control there.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    Register(L"HarnessMain", MainProcedure);
    Register(L"HarnessSecond", SecondProcedure);
    CreateWindowExW(0, L"HarnessMain", L"Harness sample", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 50,
                    50, 300, 200, nullptr, nullptr, instance, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // GetMessageW returns 0 for WM_QUIT, whose wParam holds the code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}
