// The skin engine library as the program meets it: loaded by path, called
// through its one export, drawing real windows of this thread. An attached
// skin stays for the process, so each suite runs in a process of its own: one
// that never attaches a skin (UnskinnedEngine), one whose only test is the
// first attach (FirstAttach), and one that attaches in any order (SkinnedEngine).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/skin_engine/skin_theme.h"
#include "tests/win32/skin_engine/test_windows.h"

namespace {

using AttachRes = int(__stdcall*)(const void*, unsigned, const char*, int, int, int);
using Bytes = std::vector<std::uint8_t>;

constexpr char kEmptyText[] = "";

#define WIDE_LITERAL(text) L"" text
constexpr const wchar_t* kEngineLibrary = WIDE_LITERAL(SKIN_ENGINE_LIBRARY);

HMODULE Engine() {
    static HMODULE engine = LoadLibraryW(kEngineLibrary);
    return engine;
}

AttachRes Attach() {
    return reinterpret_cast<AttachRes>(reinterpret_cast<void*>(GetProcAddress(Engine(), "SkinH_AttachRes")));
}

int AttachSkin(const Bytes& skin) {
    return Attach()(skin.empty() ? nullptr : skin.data(), static_cast<unsigned>(skin.size()), kEmptyText, 0, 0, 0);
}

Bytes ReadSkin(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "/skin%02d.she", number);
    std::ifstream file(std::string(SKIN_DATA_DIR) + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A skin read from the data folder with the theme it decodes to, so a test
// can tell which colour each pixel must have.
struct Skin {
    Bytes bytes;
    skin_engine::LoadedSkin decoded;

    static std::optional<Skin> Read(int number) {
        Skin skin{ReadSkin(number), {}};
        if (!skin_engine::LoadSkin(skin.bytes.data(), static_cast<std::uint32_t>(skin.bytes.size()), skin.decoded)) {
            return std::nullopt;
        }
        return skin;
    }
    const skin_engine::Theme& theme() const { return decoded.theme(); }
};

// Two skins of the built-in set that look different.
constexpr int kFirstSkin = 13;
constexpr int kSecondSkin = 2;

#define REQUIRE_SKIN(variable, number)           \
    std::optional<Skin> variable = Skin::Read(number); \
    ASSERT_TRUE(variable) << "skin " << number << " of " SKIN_DATA_DIR " does not load"

COLORREF FromImage(const skin_engine::Image& image, int x, int y) {
    const std::uint32_t argb = image.pixels[(y % image.height) * image.width + (x % image.width)];
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

COLORREF ExpectedBackground(const skin_engine::Theme& theme, POINT at) {
    if (theme.window_texture.empty()) return theme.palette.window_background;
    return FromImage(theme.window_texture, at.x, at.y);
}

// What a blank spot of a label shows: the skin's label colour, or, when that
// is the window's own, whatever the label stands on: the tab control or the
// window's texture, continued under it.
COLORREF ExpectedLabel(const skin_engine::Theme& theme, HWND label) {
    const skin_engine::Palette& palette = theme.palette;
    if (palette.label_background != palette.window_background) return palette.label_background;
    if (IsOverTab(label)) return palette.tab_background;
    POINT spot = kLabelBlankSpot;
    MapWindowPoints(label, GetParent(label), &spot, 1);
    return ExpectedBackground(theme, spot);
}

// The colour one pixel in from the corner of a button in `state`: inside the
// one-pixel border of a plain face, in the unstretched corner of an image face.
COLORREF ExpectedButtonCorner(const skin_engine::Theme& theme, skin_engine::ButtonState state) {
    const skin_engine::Image& face = theme.button_faces[state];
    if (face.empty()) return theme.palette.button_face[state];
    return FromImage(face, kButtonCorner.x, kButtonCorner.y);
}

// What every window of the test looks like, control by control.
struct Snapshot {
    std::vector<Pixels> windows;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TestWindow& window) {
    window.Paint();
    Snapshot snapshot;
    for (HWND part : window.Parts()) snapshot.windows.push_back(Capture(part));
    return snapshot;
}

// Inputs that are no skin, each with what is wrong with it.
struct NoSkin {
    const char* fault;
    Bytes bytes;
    bool null_pointer;
    std::optional<unsigned> count;  // the count passed; the size of `bytes` when not given

    int Attach() const {
        return ::Attach()(null_pointer ? nullptr : bytes.data(), count.value_or(static_cast<unsigned>(bytes.size())),
                          kEmptyText, 0, 0, 0);
    }
};

std::vector<NoSkin> NoSkins(const Bytes& real_skin) {
    const auto with = [&](std::size_t offset, std::uint8_t value) {
        Bytes changed = real_skin;
        changed[offset] = value;
        return changed;
    };
    Bytes huge = real_skin;
    huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;
    Bytes noise(real_skin.begin(), real_skin.begin() + 15);
    for (unsigned i = 0; i < 4000; ++i) noise.push_back(static_cast<std::uint8_t>(i * 2654435761u >> 24));
    Bytes longer = real_skin;
    longer.push_back(0);
    constexpr std::optional<unsigned> kWholeCount;
    return {
        {"null pointer and count 0", {}, true, 0},
        {"null pointer with a count", {}, true, 26370},
        {"a skin with count 0", real_skin, false, 0},
        {"text instead of a skin", Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'k', 'i', 'n'}, false, kWholeCount},
        {"the stored header alone", Bytes(real_skin.begin(), real_skin.begin() + 15), false, kWholeCount},
        {"another magic", with(1, 'X'), false, kWholeCount},
        {"another format version", with(5, 0x02), false, kWholeCount},
        {"other LZMA properties", with(10, 0x5E), false, kWholeCount},
        {"unpacked size of 4 GiB", huge, false, kWholeCount},
        {"header followed by noise", noise, false, kWholeCount},
        {"last byte missing", Bytes(real_skin.begin(), real_skin.end() - 1), false, kWholeCount},
        {"one byte too many", longer, false, kWholeCount},
    };
}

// Each input is refused and the look of `window` stays as it was.
void ExpectRefusedWithoutChange(const TestWindow& window, const Bytes& real_skin) {
    const Snapshot before = Take(window);
    for (const NoSkin& no_skin : NoSkins(real_skin)) {
        SCOPED_TRACE(no_skin.fault);
        EXPECT_NE(no_skin.Attach(), 0);
        InvalidateAll(window);
        EXPECT_TRUE(Take(window) == before);
    }
}

// Calls the export with six pushed arguments and reports how many bytes of
// them are still on the stack afterwards: 0 for a callee that pops them.
int BytesLeftOnStack(void* entry) {
    const std::uint32_t frame[7] = {0, 0, reinterpret_cast<std::uint32_t>(kEmptyText), 0, 0, 0,
                                    reinterpret_cast<std::uint32_t>(entry)};
    std::uint32_t left = 0;
    asm volatile(
        "movl %%esp, %%esi\n\t"
        "pushl 20(%%ebx)\n\t"
        "pushl 16(%%ebx)\n\t"
        "pushl 12(%%ebx)\n\t"
        "pushl 8(%%ebx)\n\t"
        "pushl 4(%%ebx)\n\t"
        "pushl (%%ebx)\n\t"
        "call *24(%%ebx)\n\t"
        "movl %%esp, %%edi\n\t"
        "movl %%esi, %%esp\n\t"
        "subl %%edi, %%esi\n\t"
        : "=S"(left)
        : "b"(frame)
        : "eax", "ecx", "edx", "edi", "memory", "cc");
    return static_cast<int>(left);
}

class UnskinnedEngine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(Engine(), nullptr) << "cannot load " SKIN_ENGINE_LIBRARY; }
};

// The first attach of the process, alone in its own process.
class FirstAttach : public UnskinnedEngine {};
// Any attach after the first, in any order.
class SkinnedEngine : public UnskinnedEngine {};

// The name the library's export table gives itself.
std::string ExportTableName(HMODULE module) {
    const auto* base = reinterpret_cast<const std::uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& exports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (!exports.VirtualAddress) return {};
    const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + exports.VirtualAddress);
    return reinterpret_cast<const char*>(base + directory->Name);
}

TEST_F(UnskinnedEngine, ExportsAttachResUnderItsPlainNameAsStdcall) {
    EXPECT_EQ(ExportTableName(Engine()), "SkinH_EL.dll");
    void* entry = reinterpret_cast<void*>(GetProcAddress(Engine(), "SkinH_AttachRes"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(GetProcAddress(Engine(), "SkinH_AttachRes@24"), nullptr);
    EXPECT_EQ(BytesLeftOnStack(entry), 0);
}

TEST_F(UnskinnedEngine, IsAnImageOfTheProgramsSizeWithVersion1066) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    ASSERT_TRUE(GetFileAttributesExW(kEngineLibrary, GetFileExInfoStandard, &attributes));
    EXPECT_EQ(attributes.nFileSizeHigh, 0u);
    EXPECT_EQ(attributes.nFileSizeLow, 88576u);

    std::vector<std::uint8_t> version(GetFileVersionInfoSizeW(kEngineLibrary, nullptr));
    ASSERT_FALSE(version.empty());
    ASSERT_TRUE(GetFileVersionInfoW(kEngineLibrary, 0, static_cast<DWORD>(version.size()), version.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(6, 6));
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(6, 6));
}

TEST_F(UnskinnedEngine, RefusesWhatIsNoSkinAndLeavesTheSystemLook) {
    REQUIRE_SKIN(skin, kFirstSkin);
    TestWindow window;
    ExpectRefusedWithoutChange(window, skin->bytes);

    // Nothing watches window creation either.
    TestWindow later;
    EXPECT_FALSE(later.ProceduresReplaced());
}

TEST_F(FirstAttach, DrawsTheWindowsAlreadyOpen) {
    REQUIRE_SKIN(skin, kFirstSkin);
    TestWindow window;
    const Snapshot unskinned = Take(window);
    const COLORREF system_caption = window.CaptionPixel();
    ASSERT_EQ(AttachSkin(skin->bytes), 0);
    window.Paint();

    EXPECT_EQ(PixelAt(window.top(), kBlankSpot), ExpectedBackground(skin->theme(), kBlankSpot));
    for (HWND label : {window.label(), window.static_text(), window.page_label()}) {
        EXPECT_EQ(PixelAt(label, kLabelBlankSpot), ExpectedLabel(skin->theme(), label));
    }
    EXPECT_EQ(PixelAt(window.button(), kButtonCorner), ExpectedButtonCorner(skin->theme(), skin_engine::kButtonNormal));
    EXPECT_NE(window.CaptionPixel(), system_caption);
    const Snapshot skinned = Take(window);
    for (std::size_t part = 0; part < skinned.windows.size(); ++part) {
        EXPECT_NE(skinned.windows[part], unskinned.windows[part]) << "window part " << part << " kept its look";
    }
}

TEST_F(SkinnedEngine, DrawsEachButtonStateWithItsFace) {
    REQUIRE_SKIN(skin, kFirstSkin);
    TestWindow window;
    ASSERT_EQ(AttachSkin(skin->bytes), 0);
    HWND button = window.button();
    const auto corner = [&] {
        window.Paint();
        return PixelAt(button, kButtonCorner);
    };
    const auto expected = [&](skin_engine::ButtonState state) { return ExpectedButtonCorner(skin->theme(), state); };

    EXPECT_EQ(corner(), expected(skin_engine::kButtonNormal));
    window.HoverButton();
    EXPECT_EQ(corner(), expected(skin_engine::kButtonHot));
    SendMessageW(button, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(corner(), expected(skin_engine::kButtonPressed));
    SendMessageW(button, BM_SETSTATE, FALSE, 0);
    SendMessageW(button, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(corner(), expected(skin_engine::kButtonNormal));
    EnableWindow(button, FALSE);
    EXPECT_EQ(corner(), expected(skin_engine::kButtonDisabled));
}

TEST_F(SkinnedEngine, MarksTheSelectedTab) {
    REQUIRE_SKIN(skin, kFirstSkin);
    TestWindow window;
    ASSERT_EQ(AttachSkin(skin->bytes), 0);
    const skin_engine::Palette& palette = skin->theme().palette;
    for (int selected : {0, 1}) {
        SCOPED_TRACE(selected);
        SendMessageW(window.tab(), TCM_SETCURSEL, selected, 0);
        window.Paint();
        EXPECT_EQ(PixelAt(window.tab(), window.InsideTab(selected)), palette.tab_selected);
        EXPECT_EQ(PixelAt(window.tab(), window.InsideTab(1 - selected)), palette.tab_background);
    }
}

TEST_F(SkinnedEngine, PaintsTheCaptionBarInBothActivationStates) {
    REQUIRE_SKIN(skin, kFirstSkin);
    REQUIRE_SKIN(other, kSecondSkin);
    ASSERT_EQ(AttachSkin(skin->bytes), 0);
    TestWindow window;
    const COLORREF skinned_caption = window.CaptionPixel();

    SendMessageW(window.top(), WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ(window.CaptionPixel(), skin->theme().palette.caption_inactive);
    SendMessageW(window.top(), WM_NCACTIVATE, TRUE, 0);
    EXPECT_EQ(window.CaptionPixel(), skinned_caption);
    // The system redraws the caption for a new text; the skin's bar comes back.
    SetWindowTextW(window.top(), L"Renamed");
    EXPECT_EQ(window.CaptionPixel(), skinned_caption);
    ASSERT_EQ(AttachSkin(other->bytes), 0);
    window.Paint();
    EXPECT_NE(window.CaptionPixel(), skinned_caption);
}

TEST_F(SkinnedEngine, DrawsWindowsCreatedAfterTheAttach) {
    REQUIRE_SKIN(skin, kFirstSkin);
    ASSERT_EQ(AttachSkin(skin->bytes), 0);
    TestWindow window;
    window.Paint();
    EXPECT_EQ(PixelAt(window.top(), kBlankSpot), ExpectedBackground(skin->theme(), kBlankSpot));
    EXPECT_EQ(PixelAt(window.label(), kLabelBlankSpot), ExpectedLabel(skin->theme(), window.label()));
    EXPECT_EQ(PixelAt(window.button(), kButtonCorner), ExpectedButtonCorner(skin->theme(), skin_engine::kButtonNormal));
}

TEST_F(SkinnedEngine, AnotherSkinReplacesTheFirstEverywhere) {
    REQUIRE_SKIN(first, kFirstSkin);
    REQUIRE_SKIN(second, kSecondSkin);
    ASSERT_EQ(AttachSkin(first->bytes), 0);
    TestWindow window;
    const Snapshot with_first = Take(window);
    ASSERT_EQ(AttachSkin(second->bytes), 0);
    window.Paint();
    EXPECT_EQ(PixelAt(window.top(), kBlankSpot), ExpectedBackground(second->theme(), kBlankSpot));
    EXPECT_EQ(PixelAt(window.page_label(), kLabelBlankSpot), ExpectedLabel(second->theme(), window.page_label()));
    EXPECT_EQ(PixelAt(window.button(), kButtonCorner),
              ExpectedButtonCorner(second->theme(), skin_engine::kButtonNormal));
    EXPECT_FALSE(Take(window) == with_first);
}

TEST_F(SkinnedEngine, RefusesWhatIsNoSkinAndKeepsTheCurrentSkin) {
    REQUIRE_SKIN(skin, kFirstSkin);
    ASSERT_EQ(AttachSkin(skin->bytes), 0);
    TestWindow window;
    ExpectRefusedWithoutChange(window, skin->bytes);
}

TEST_F(SkinnedEngine, SurvivesSkinsWithDamagedBytes) {
    REQUIRE_SKIN(skin, kFirstSkin);
    TestWindow window;
    // Damage from the size field to the end: every field and the coded data.
    std::uint32_t state = 12345;
    for (int round = 0; round < 200; ++round) {
        Bytes damaged = skin->bytes;
        for (int flip = 0; flip < 1 + round % 4; ++flip) {
            state = state * 1103515245u + 12345u;
            damaged[6 + state % (damaged.size() - 6)] ^= static_cast<std::uint8_t>(1u << (state >> 28) % 8);
        }
        AttachSkin(damaged);  // either result is fine; the windows must still paint
        InvalidateAll(window);
        window.Paint();
    }
    ASSERT_EQ(AttachSkin(skin->bytes), 0);
    window.Paint();
    EXPECT_EQ(PixelAt(window.top(), kBlankSpot), ExpectedBackground(skin->theme(), kBlankSpot));
}

TEST_F(SkinnedEngine, LeavesTheBrowserAndItsHostAlone) {
    REQUIRE_SKIN(skin, kFirstSkin);
    BrowserLikeWindow open_at_attach;
    ASSERT_EQ(AttachSkin(skin->bytes), 0);
    BrowserLikeWindow created_after;
    for (const BrowserLikeWindow* window : {&open_at_attach, &created_after}) {
        EXPECT_TRUE(window->OwnButtonProcedureReplaced());
        EXPECT_FALSE(window->AnyInnerProcedureReplaced());
    }
}

TEST_F(SkinnedEngine, ReleasesEachReplacedSkin) {
    REQUIRE_SKIN(first, kFirstSkin);
    REQUIRE_SKIN(second, kSecondSkin);
    TestWindow window;
    const auto attach_both = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            ASSERT_EQ(AttachSkin(first->bytes), 0);
            window.Paint();
            ASSERT_EQ(AttachSkin(second->bytes), 0);
            window.Paint();
        }
    };
    attach_both(2);  // whatever is made once per process is made now
    const std::size_t gdi_objects = LiveGdiObjects();
    const std::size_t private_bytes = PrivateBytes();
    attach_both(50);
    EXPECT_LE(LiveGdiObjects(), gdi_objects);
    // A leaked skin costs its unpacked size, hundreds of kilobytes, each time.
    EXPECT_LT(PrivateBytes(), private_bytes + 4 * 1024 * 1024);
}

}  // namespace
