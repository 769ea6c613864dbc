// Labels: their font, their lines in that font, and painting in the colours
// their parent chooses.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/windows.h"
#include "platform/win32/label.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_runtime.h"
#include "platform/win32/window.h"
#include "test_windows.h"

namespace runtime_test {
namespace {

// A screen DC with a font selected, released in order.
class MeasuringDc {
public:
    // The initialisers run in the order the members are declared, so dc_ must stay declared before
    // previous_, which selects the font into it. The font belongs to the caller and must outlive
    // this object; the tests declare it first for that reason.
    explicit MeasuringDc(HFONT font) : dc_(GetDC(nullptr)), previous_(SelectObject(dc_, font)) {}
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    ~MeasuringDc() {
        // The old font goes back first, since a font should not be deleted while it is still
        // selected into a DC.
        SelectObject(dc_, previous_);
        ReleaseDC(nullptr, dc_);
    }
    HDC get() const { return dc_; }

    // Measures the text as a single line; GetTextExtentPoint32W does not act on line breaks.
    int Width(std::u16string_view text) const {
        const std::wstring_view wide = win32::AsWide(text);
        SIZE extent{};
        GetTextExtentPoint32W(dc_, wide.data(), static_cast<int>(wide.size()), &extent);
        return extent.cx;
    }
    // The distance from one line to the next: the height of the character cell plus the extra
    // spacing the font asks for between rows.
    int LineHeight() const {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The main window's style stands for the labels of all windows tested here.
const runtime::Font& LabelFont() { return app::kMainWindow.styles->label.font; }

TEST(LabelFontTest, FollowsTheSharedLabelStyle) {
    const win32::UniqueFont font = win32::CreateLabelFont(LabelFont());
    LOGFONTW description{};
    ASSERT_NE(GetObjectW(font.get(), sizeof description, &description), 0);
    // A negative height asks for characters 16 pixels high; a positive one would count the whole
    // cell, internal leading included, and give smaller letters.
    EXPECT_EQ(description.lfHeight, -16);
    EXPECT_EQ(description.lfWeight, 700);
    EXPECT_EQ(description.lfCharSet, GB2312_CHARSET);
    EXPECT_STREQ(description.lfFaceName, L"微软雅黑");
}

struct ProgramLabel {
    const char* window;
    const runtime::WindowDescription* description;
};

// GoogleTest finds this by argument-dependent lookup and prints the window's name instead of the
// raw bytes of the struct.
void PrintTo(const ProgramLabel& label, std::ostream* out) { *out << label.window; }

class ProgramLabelTest : public ::testing::TestWithParam<ProgramLabel> {};

// The part of a label's box that its window's client area shows.
SIZE VisibleBox(const runtime::WindowDescription& window, const runtime::ControlDescription& label) {
    // Adjusting an empty rectangle leaves just the frame: left and top turn negative, right and
    // bottom positive. If it came out as -3 to 3 across, 6 pixels would go off the window's width.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, win32::TopLevelStyle(window.styles->window), FALSE, 0);
    const int client_width = window.size.width - (frame.right - frame.left);
    const int client_height = window.size.height - (frame.bottom - frame.top);
    // The label's own size counts unless the client area ends sooner. A label 300 wide at x = 10
    // in a client area 200 wide shows 190 pixels.
    return {std::min(label.rect.width, client_width - label.rect.left),
            std::min(label.rect.height, client_height - label.rect.top)};
}

// Every label text of the program must be readable whole where its window
// shows it: each line fits the visible width, no line could take one more
// character, and all lines together fit the visible height.
TEST_P(ProgramLabelTest, TextBreaksIntoLinesThatFitItsBox) {
    const auto& controls = GetParam().description->controls;
    // Takes the first label in the description; further labels of the same window are not
    // examined.
    const auto label = std::ranges::find(controls, runtime::ControlKind::Label, &runtime::ControlDescription::kind);
    ASSERT_NE(label, controls.end());
    const std::wstring text = win32::WideFromCp936(label->text);
    const win32::UniqueFont font = win32::CreateLabelFont(LabelFont());
    const MeasuringDc dc(font.get());
    // Page labels lie well inside the window; VisibleBox is for labels placed on it directly.
    const SIZE visible = label->parent ? SIZE{label->rect.width, label->rect.height}
                                       : VisibleBox(*GetParam().description, *label);

    const std::vector<std::u16string_view> lines = win32::BreakLabelText(dc.get(), text, visible.cx);

    std::u16string rejoined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        EXPECT_LE(dc.Width(lines[i]), visible.cx);
        rejoined += lines[i];
        const std::u16string_view rest = win32::AsUtf16(text).substr(rejoined.size());
        // A line that ends at a written break, or is the last, may be short. Any other line was
        // broken for width, so adding the next character must make it too wide.
        if (i + 1 < lines.size() && !rest.starts_with(u"\r\n")) {
            EXPECT_GT(dc.Width(std::u16string(lines[i]) + rest.front()), visible.cx);
        }
        // The breaker leaves written line breaks out of its lines, so they are put back here to
        // keep the position in the text right.
        if (rest.starts_with(u"\r\n")) rejoined += u"\r\n";
    }
    // Nothing may be lost or added at a break, not even a space.
    EXPECT_EQ(rejoined, win32::AsUtf16(text));
    // Empty lines at the end show nothing and may fall below the box.
    const auto last_written = std::ranges::find_if(lines.rbegin(), lines.rend(), [](auto line) {
        return !line.empty();
    });
    // Counts the lines up to the last one that is not empty, gaps included: for "a", "", "b", ""
    // the search from the end stops at "b" and the count is 3. With nothing but empty lines it is
    // 0.
    const int written_lines = static_cast<int>(lines.rend() - last_written);
    EXPECT_LE(written_lines * dc.LineHeight(), visible.cy)
        << written_lines << " lines of " << dc.LineHeight() << " pixels";
}

INSTANTIATE_TEST_SUITE_P(
    AllLabels, ProgramLabelTest,
    ::testing::Values(ProgramLabel{"MainWindow", &app::kMainWindow},
                      ProgramLabel{"ExperienceTutorialWindow", &app::kExperienceTutorialWindow},
                      ProgramLabel{"GoldTutorialWindow", &app::kGoldTutorialWindow},
                      ProgramLabel{"GiftPackTutorialWindow", &app::kGiftPackTutorialWindow},
                      ProgramLabel{"AttackTutorialWindow", &app::kAttackTutorialWindow},
                      ProgramLabel{"WeaponFlipTutorialWindow", &app::kWeaponFlipTutorialWindow}),
    [](const auto& info) { return std::string(info.param.window); });

TEST(LabelLinesTest, TheNoticeStandsOnTwoLinesOfSixInTheLabelFace) {
    const win32::UniqueFont font = win32::CreateLabelFont(LabelFont());
    const MeasuringDc dc(font.get());
    // The expected break rests on characters 16 pixels wide, six of which fill 96 pixels exactly.
    // With a substitute font of another width the test would say nothing about the breaking, so it
    // is skipped.
    if (dc.Width(u"更") != 16) {
        GTEST_SKIP() << "the label face is not installed or mapped here: a full-width character is "
                     << dc.Width(u"更") << " pixels wide, not 16";
    }
    const std::vector<std::u16string_view> lines =
        win32::BreakLabelText(dc.get(), L"更新的时候再更新更多功能", 96);
    // Twelve characters make two full lines, which also shows that a line exactly as wide as the
    // box is accepted.
    EXPECT_EQ(lines, (std::vector<std::u16string_view>{u"更新的时候再", u"更新更多功能"}));
}

// A parent that colours its statics, as a skin does.
class ColouringParent {
public:
    static constexpr COLORREF kBackground = RGB(200, 30, 40);
    static constexpr COLORREF kText = RGB(10, 20, 220);

    ColouringParent() {
        window_.reset(CreateWindowExW(0, L"ColouringParent", L"Colours", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                                      80, 80, 300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
        // The window procedure is static and has no object to ask, so the brush travels with the
        // window. It is stored before any label exists, hence before the first colour request.
        SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(brush_.get()));
    }
    HWND get() const { return window_.get(); }

private:
    static WNDCLASSEXW ClassDescription() {
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = Procedure;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = L"ColouringParent";
        return window_class;
    }
    static void DeleteBrush(HBRUSH brush) { DeleteObject(brush); }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message != WM_CTLCOLORSTATIC) return DefWindowProcW(window, message, wparam, lparam);
        // The parent answers a static control's request by setting up the DC it is handed and
        // returning a background brush. Transparent mode keeps the text from filling its cells
        // with the DC's own background colour.
        SetTextColor(reinterpret_cast<HDC>(wparam), kText);
        SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
        return GetWindowLongPtrW(window, GWLP_USERDATA);
    }

    // The order of these members matters. The class must be registered before the constructor's
    // body creates the window, and destruction runs backwards: the window goes first, then the
    // brush it refers to, then its class.
    win32::RegisteredClass class_{ClassDescription()};
    win32::UniqueHandle<HBRUSH, DeleteBrush> brush_{CreateSolidBrush(kBackground)};
    win32::UniqueWindow window_;
};

TEST(LabelPaintTest, PaintsInTheBrushAndTextColourItsParentChooses) {
    fake::FakeRuntime fake;
    const win32::Win32Runtime runtime(GetModuleHandleW(nullptr), fake, fake);  // registers the label class
    const ColouringParent parent;
    const win32::UniqueFont font = win32::CreateLabelFont(LabelFont());
    HWND label = win32::CreateLabel({.parent = parent.get(), .rect = {0, 0, 96, 48}, .text = L"更新的时候再",
                                     .id = 1, .font = font.get()});
    ASSERT_NE(label, nullptr);
    // UpdateWindow sends any pending WM_PAINT straight to the window, so the pixels are there to
    // read although no message loop runs.
    UpdateWindow(parent.get());
    UpdateWindow(label);

    HDC dc = GetDC(label);
    int text_pixels = 0;
    for (int y = 0; y < 24; ++y) {
        // Only exact matches count, each adding 1; pixels that smoothing blends with the
        // background do not. The scan covers the upper half of the label, where its first line
        // stands.
        for (int x = 0; x < 96; ++x) text_pixels += GetPixel(dc, x, y) == ColouringParent::kText;
    }
    // Two pixels in from the bottom-right corner of the 96 by 48 label, below its first line,
    // where the brush alone should show.
    const COLORREF empty_corner = GetPixel(dc, 94, 46);
    ReleaseDC(label, dc);

    EXPECT_EQ(empty_corner, ColouringParent::kBackground);
    // A low bar that asks for visible text without depending on the exact glyph shapes of the
    // installed font.
    EXPECT_GT(text_pixels, 50);
}

}  // namespace
}  // namespace runtime_test
