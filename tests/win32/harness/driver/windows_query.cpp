/*
 * Reads the state of windows, including those of other processes, straight from the system and
 * returns it as plain values for tests to compare. Rectangles pass through one conversion from
 * edges to position and size, and enumerations share one callback that fills a vector. The search
 * for a control combines these: it walks the descendants, reads text and class of each, and
 * reports the whole list when the match is not unique.
 */
#include "driver/windows_query.h"

#include <ostream>

#include "driver/wait.h"

namespace driver {

namespace {

// The LPARAM carries the address of the caller's vector, which must outlive the enumeration.
// Returning FALSE would stop it early.
BOOL CALLBACK CollectChild(HWND window, LPARAM collected) {
    reinterpret_cast<std::vector<HWND>*>(collected)->push_back(window);
    return TRUE;
}

Box FromRect(const RECT& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

}  // namespace

std::wstring WindowText(HWND window) {
    // One extra character makes room for the terminator; the resize below then cuts the string to
    // the count actually copied, which leaves the terminator out.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = L"";
    GetClassNameW(window, name, 256);
    return name;
}

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.left << ", " << box.top << ") " << box.width << " x " << box.height;
}

Box OuterBox(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return FromRect(rect);
}

Box ClientBox(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return FromRect(rect);
}

Box ClientBoxOnScreen(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    // The RECT is mapped as two points, its top-left and bottom-right corners.
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    return FromRect(rect);
}

Box BoxInClientArea(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, GetAncestor(control, GA_ROOT), reinterpret_cast<POINT*>(&rect), 2);
    return FromRect(rect);
}

std::vector<HWND> VisibleTopLevelWindows() {
    std::vector<HWND> all;
    EnumWindows(CollectChild, reinterpret_cast<LPARAM>(&all));
    std::erase_if(all, [](HWND window) { return !IsWindowVisible(window); });
    return all;
}

std::vector<HWND> Descendants(HWND top) {
    std::vector<HWND> all;
    EnumChildWindows(top, CollectChild, reinterpret_cast<LPARAM>(&all));
    return all;
}

HWND FindControl(HWND top, const std::wstring& text, const std::wstring& window_class) {
    std::vector<HWND> matches;
    std::string present;
    for (HWND child : Descendants(top)) {
        const std::wstring child_text = WindowText(child);
        const std::wstring child_class = ClassName(child);
        present += "\n  " + Utf8(child_class) + " \"" + Utf8(child_text) + "\"";
        // Class names are compared without regard to case, as Windows itself treats them, while
        // the text must match exactly.
        if (child_text == text && (window_class.empty() || _wcsicmp(child_class.c_str(), window_class.c_str()) == 0))
            matches.push_back(child);
    }
    if (matches.size() == 1) return matches.front();
    throw DriverError(std::to_string(matches.size()) + " controls with the text \"" + Utf8(text) + "\" in \"" +
                      Utf8(WindowText(top)) + "\"; it holds:" + present);
}

bool Shown(HWND window) { return IsWindowVisible(window) != FALSE; }

}  // namespace driver
