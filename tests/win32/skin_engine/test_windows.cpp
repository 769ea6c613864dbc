/*
 * Builds real windows for the skin tests and reads back what the system holds of them: screen
 * pixels, GDI object counts, private memory and window procedures. Both window constructors take
 * the same path: MakeTop registers the classes and creates a hidden top window, MakeChild fills
 * it, and Show makes it visible and paints it before returning. The top window alone is owned; its
 * children are plain handles that the system destroys with it. InvalidateAll marks a test window
 * for repainting and Paint carries that out, so a full repaint takes both calls in that order.
 */
#include "tests/win32/skin_engine/test_windows.h"

#include <psapi.h>

namespace {

constexpr wchar_t kTopClass[] = L"SkinTestWindow";
constexpr wchar_t kLabelClass[] = L"SkinTestLabel";
constexpr wchar_t kHostClass[] = L"SkinTestBrowserHost";
// The classes of the system's web browser control, outermost first.
constexpr const wchar_t* kBrowserClasses[] = {L"Shell Embedding", L"Shell DocObject View",
                                              L"Internet Explorer_Server"};

// Like the program's labels: the parent decides brush and colours.
LRESULT CALLBACK LabelProcedure(HWND label, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_PAINT) return DefWindowProcW(label, message, wparam, lparam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(label, &paint);
    // The parent may set text and background colours on this dc while it handles the message, so
    // it is asked before anything is drawn.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    RECT box;
    GetClientRect(label, &box);
    FillRect(dc, &box, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    wchar_t text[64];
    // The text is fetched while the arguments are evaluated, so the buffer is filled before
    // TextOutW reads it; a caption beyond 63 characters is cut.
    TextOutW(dc, 0, 0, text, GetWindowTextW(label, text, 64));
    EndPaint(label, &paint);
    return 0;
}

void RegisterClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    for (const wchar_t* name : {kTopClass, kHostClass, kBrowserClasses[0], kBrowserClasses[1], kBrowserClasses[2]}) {
        window_class.lpszClassName = name;
        RegisterClassW(&window_class);
    }
    window_class.lpfnWndProc = LabelProcedure;
    window_class.lpszClassName = kLabelClass;
    RegisterClassW(&window_class);
}

// Pixels are read from the screen, so the window keeps clear of the corner
// where the program's windows open and stays above other tests' windows.
HWND MakeTop(const wchar_t* caption) {
    RegisterClasses();
    // Without WS_VISIBLE the window stays hidden until Show, when its children exist.
    return CreateWindowExW(WS_EX_TOPMOST, kTopClass, caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 840, 680, 420,
                           320, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// The box holds edges in the parent's client coordinates, not a size: {10, 10, 130, 42} makes a
// child 120 wide and 32 high. WS_CLIPSIBLINGS keeps overlapping children from drawing over one
// another, which the label on the tab control depends on.
HWND MakeChild(HWND parent, const wchar_t* class_name, const wchar_t* text, DWORD style, RECT box) {
    HWND child = CreateWindowExW(0, class_name, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, box.left,
                                 box.top, box.right - box.left, box.bottom - box.top, parent, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

void Show(HWND top) {
    ShowWindow(top, SW_SHOW);
    SetForegroundWindow(top);
    // RDW_UPDATENOW has the paint messages handled before the call returns, so the first picture
    // needs no message loop.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Subclassing one window changes its own procedure and leaves the class's as it was, so a
// difference shows it. A procedure changed in the class before the window was created would not
// show.
bool ProcedureReplaced(HWND window) {
    return static_cast<ULONG_PTR>(GetWindowLongPtrW(window, GWLP_WNDPROC)) != GetClassLongPtrW(window, GCLP_WNDPROC);
}

}  // namespace

// Copies the client area into a bitmap whose memory can be read directly. Rows run from the top
// without padding at 32 bits a pixel, so point (x, y) is at index y * width + x. Red is in bits 16
// to 23 here but in the low byte of PixelAt's COLORREF.
Pixels Capture(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC window_dc = GetDC(window);
    HDC memory_dc = CreateCompatibleDC(window_dc);
    HBITMAP bitmap = CreateDIBSection(window_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory_dc, bitmap);
    BitBlt(memory_dc, 0, 0, client.right, client.bottom, window_dc, 0, 0, SRCCOPY);
    // GDI may still hold the copy in its batch; the bits can be read once it is flushed.
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    Pixels pixels(first, first + static_cast<std::size_t>(client.right) * client.bottom);
    SelectObject(memory_dc, previous);
    DeleteObject(bitmap);
    DeleteDC(memory_dc);
    ReleaseDC(window, window_dc);
    return pixels;
}

COLORREF PixelAt(HWND window, POINT client_point) {
    HDC dc = GetDC(window);
    const COLORREF color = GetPixel(dc, client_point.x, client_point.y);
    ReleaseDC(window, dc);
    return color;
}

std::size_t LiveGdiObjects() {
    if (const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return counted;
    // Wine counts nothing here (it answers 0), but accepts a GDI handle by its
    // table index alone, so the live objects can be counted one by one.
    std::size_t live = 0;
    for (ULONG_PTR index = 1; index <= 0xFFFF; ++index) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++live;
    }
    return live;
}

std::size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    return counters.PrivateUsage;
}

TestWindow::TestWindow() : top_(MakeTop(L"Skin test")) {
    button_ = MakeChild(top(), L"Button", L"Press", BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 130, 42});
    static_text_ = MakeChild(top(), L"Static", L"Static", SS_LEFT, {140, 10, 260, 42});
    label_ = MakeChild(top(), kLabelClass, L"Label", 0, {270, 10, 390, 42});
    tab_ = MakeChild(top(), WC_TABCONTROLW, L"", WS_TABSTOP, {10, 60, 390, 200});
    for (const wchar_t* caption : {L"First page", L"Second page"}) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(caption);
        // The current count serves as the insertion index, so the captions land at 0 and 1 in this
        // order.
        SendMessageW(tab_, TCM_INSERTITEMW, SendMessageW(tab_, TCM_GETITEMCOUNT, 0, 0), reinterpret_cast<LPARAM>(&item));
    }
    page_label_ = MakeChild(top(), kLabelClass, L"On the page", 0, {200, 120, 320, 152});
    // The page label's box, 200 to 320 by 120 to 152, lies wholly inside the tab control's, 10 to
    // 390 by 60 to 200, so it must be above the tab control to be seen.
    SetWindowPos(page_label_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Show(top());
}

void TestWindow::Paint() const {
    // Without RDW_INVALIDATE this repaints just what is already marked.
    RedrawWindow(top(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
}

void TestWindow::HoverButton() const {
    RECT box;
    GetWindowRect(button_, &box);
    SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    // The message is sent directly, so the button has handled it on return. Its point is relative
    // to the button, (60, 16) for 120 by 32, while SetCursorPos takes screen coordinates.
    SendMessageW(button_, WM_MOUSEMOVE, 0, MAKELPARAM((box.right - box.left) / 2, (box.bottom - box.top) / 2));
}

// The point is in the tab control's client coordinates, not the top window's.
POINT TestWindow::InsideTab(int index) const {
    RECT box{};
    SendMessageW(tab_, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&box));
    return {box.left + 4, box.top + 4};
}

COLORREF TestWindow::CaptionPixel() const {
    RECT outer;
    GetWindowRect(top(), &outer);
    POINT client_origin{0, 0};
    ClientToScreen(top(), &client_origin);
    HDC dc = GetWindowDC(top());
    // A window DC starts at the outer corner, frame included. The client area begins below the
    // caption, so half that distance falls in the bar: a client origin 30 pixels down gives y =
    // 15.
    const COLORREF color = GetPixel(dc, (outer.right - outer.left) / 2, (client_origin.y - outer.top) / 2);
    ReleaseDC(top(), dc);
    return color;
}

bool TestWindow::ProceduresReplaced() const {
    for (HWND part : Parts()) {
        if (ProcedureReplaced(part)) return true;
    }
    return false;
}

// Compares screen rectangles with those of the parent's direct children. In TestWindow the page
// label overlaps the tab control, while the other label ends at 42, above the tab control's top at
// 60.
bool IsOverTab(HWND label) {
    RECT box;
    GetWindowRect(label, &box);
    for (HWND sibling = GetWindow(GetParent(label), GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        wchar_t name[32];
        RECT sibling_box;
        GetWindowRect(sibling, &sibling_box);
        RECT overlap;
        if (GetClassNameW(sibling, name, 32) && lstrcmpW(name, WC_TABCONTROLW) == 0 &&
            IntersectRect(&overlap, &box, &sibling_box)) {
            return true;
        }
    }
    return false;
}

void InvalidateAll(const TestWindow& window) {
    RedrawWindow(window.top(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

BrowserLikeWindow::BrowserLikeWindow() : top_(MakeTop(L"Browser test")) {
    own_button_ = MakeChild(top_.get(), L"Button", L"Own", BS_PUSHBUTTON, {10, 10, 100, 40});
    HWND host = MakeChild(top_.get(), kHostClass, L"", 0, {10, 50, 400, 280});
    inner_ = {host, MakeChild(host, L"Button", L"In host", BS_PUSHBUTTON, {0, 0, 80, 30})};
    HWND parent = host;
    // Nests each browser class inside the one before, starting from the host, with a button in
    // each. The list ends with eight windows: the host and its button, then three such pairs; the
    // top window's own button is left out so that it can be asked about separately.
    for (const wchar_t* name : kBrowserClasses) {
        parent = MakeChild(parent, name, L"", 0, {0, 40, 380, 220});
        inner_.push_back(parent);
        inner_.push_back(MakeChild(parent, L"Button", L"In page", BS_PUSHBUTTON, {0, 0, 80, 30}));
    }
    Show(top_.get());
}

bool BrowserLikeWindow::AnyInnerProcedureReplaced() const {
    for (HWND window : inner_) {
        if (ProcedureReplaced(window)) return true;
    }
    return false;
}

bool BrowserLikeWindow::OwnButtonProcedureReplaced() const { return ProcedureReplaced(own_button_); }
