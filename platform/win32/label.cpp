/*
 * Draws multi-line text labels with a window class of its own. CreateLabel makes the window, and
 * the window procedure keeps the font handle and leaves the text to the default handling. Each
 * paint asks the parent for colours, fills the box, breaks the text anew to the usable width and
 * draws line by line. The class must be registered before the first label is created, and its
 * owner must outlive the labels.
 */
#include "platform/win32/label.h"

#include <algorithm>
#include <string>

#include "platform/runtime/line_breaker.h"
#include "platform/win32/text.h"

namespace win32 {

namespace {

// The label keeps the font it was given (not owned) in its window's extra bytes.
constexpr int kFontSlot = 0;

HFONT FontOf(HWND label) { return reinterpret_cast<HFONT>(GetWindowLongPtrW(label, kFontSlot)); }

class DcTextMeasure final : public runtime::TextMeasure {
public:
    explicit DcTextMeasure(HDC dc) : dc_(dc) {}

    // Measures with the font selected in the DC at that moment; a failed call leaves the zeroed
    // extent, so the width is 0.
    int Width(std::u16string_view text) const override {
        const std::wstring_view wide = AsWide(text);
        SIZE extent{};
        GetTextExtentPoint32W(dc_, wide.data(), static_cast<int>(wide.size()), &extent);
        return extent.cx;
    }

private:
    HDC dc_;
};

std::wstring TextOf(HWND label) {
    // The extra element holds the terminator: for three characters the buffer is four long, and
    // the returned count trims it back to three.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Lines break at the label's width, but never past its parent's client area:
// a box that reaches beyond the window's frame would cut its last characters.
int LineWidth(HWND label, const RECT& box) {
    RECT parent_client;
    GetClientRect(GetParent(label), &parent_client);
    POINT origin{0, 0};
    MapWindowPoints(label, GetParent(label), &origin, 1);
    // A label 150 wide at x = 200 in a parent 300 wide breaks at min(150, 300 - 200) = 100; one
    // starting past the right edge gets 0, not a negative width.
    return std::max(0L, std::min(box.right, parent_client.right - origin.x));
}

void Paint(HWND label) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(label, &paint);
    // The parent decides brush, text colour and background mode, as for a static.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(label), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(label)));
    if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
    RECT box;
    GetClientRect(label, &box);
    FillRect(dc, &box, brush);

    // Must come before the metrics and the line breaking, which both measure with the DC's current
    // font.
    HGDIOBJ previous_font = SelectObject(dc, FontOf(label));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int line_height = metrics.tmHeight + metrics.tmExternalLeading;
    const std::wstring text = TextOf(label);
    int top = 0;
    for (std::u16string_view line : BreakLabelText(dc, text, LineWidth(label, box))) {
        // Lines starting below the update area are skipped; those above it still advance `top` and
        // are clipped by the DC.
        if (top >= paint.rcPaint.bottom) break;
        const std::wstring_view wide = AsWide(line);
        TextOutW(dc, 0, top, wide.data(), static_cast<int>(wide.size()));
        top += line_height;
    }
    SelectObject(dc, previous_font);
    EndPaint(label, &paint);
}

LRESULT CALLBACK LabelProcedure(HWND label, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT:
        Paint(label);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // painting fills the whole box
    case WM_SETFONT:
        SetWindowLongPtrW(label, kFontSlot, static_cast<LONG_PTR>(wparam));
        // The low word is the sender's redraw flag; CreateChild passes FALSE.
        if (LOWORD(lparam)) InvalidateRect(label, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return static_cast<LRESULT>(GetWindowLongPtrW(label, kFontSlot));
    case WM_SETTEXT: {
        // The default handling stores the text first, so the repaint reads the new one.
        const LRESULT result = DefWindowProcW(label, message, wparam, lparam);
        InvalidateRect(label, nullptr, TRUE);
        return result;
    }
    default:
        return DefWindowProcW(label, message, wparam, lparam);
    }
}

}  // namespace

RegisteredClass RegisterLabelClass(HINSTANCE instance) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = LabelProcedure;
    // These bytes start as zero, so a label has a null font until WM_SETFONT arrives.
    window_class.cbWndExtra = sizeof(HFONT);
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = kLabelClass;
    return RegisteredClass(window_class);
}

HWND CreateLabel(const ControlArgs& args) { return CreateChild(kLabelClass, 0, args); }

UniqueFont CreateLabelFont(const runtime::Font& font) {
    LOGFONTW description{};
    description.lfHeight = -font.height;  // negative: the character height, not the cell height
    description.lfWeight = font.weight;
    description.lfCharSet = static_cast<BYTE>(font.charset);
    const std::wstring face = WideFromCp936(font.face);
    // Longer names are cut to leave the zero terminator.
    face.copy(description.lfFaceName, LF_FACESIZE - 1);
    return UniqueFont(CreateFontIndirectW(&description));
}

std::vector<std::u16string_view> BreakLabelText(HDC dc, std::wstring_view text, int box_width) {
    return runtime::BreakLines(AsUtf16(text), box_width, DcTextMeasure(dc));
}

}  // namespace win32
