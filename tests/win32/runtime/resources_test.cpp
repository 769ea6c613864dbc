// The executable's resources: the application icon in three sizes of 16
// colours, version 1.0.0.0 and a manifest that asks for no elevation and no
// DPI awareness (the page crop is in pixels).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/handles.h"

namespace runtime_test {
namespace {

// The program's executable lies beside this test.
std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    // A null module means the running test itself. The result is the length without the
    // terminator, so the resize drops the unused tail.
    path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    // Cuts after the last separator and keeps it, so the file name can be appended directly.
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"zorvane3.exe";
}

void UnloadModule(HMODULE module) { FreeLibrary(module); }
using UniqueModule = win32::UniqueHandle<HMODULE, UnloadModule>;

// Returns a view into the mapped module, not a copy, so the module must stay loaded while the view
// is used. A missing resource gives an empty view.
std::string_view Resource(HMODULE module, int id, const wchar_t* type) {
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!resource) return {};
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    return {bytes, SizeofResource(module, resource)};
}

#pragma pack(push, 2)
// Mirrors the entry layout stored in the file, 14 bytes each. Without the 2-byte packing the
// compiler would pad it to 16, and every entry after the first would be read from the wrong place.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bits_per_pixel;
    DWORD bytes;
    WORD id;
};
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

class ResourcesTest : public ::testing::Test {
protected:
    // Mapped as data, so none of the program's code runs. GoogleTest builds a new fixture for each
    // test, which therefore opens the file anew.
    UniqueModule program{LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)};
};

TEST_F(ResourcesTest, TheIconHolds16And32And48PixelImagesIn16Colours) {
    ASSERT_TRUE(program) << "cannot open " << testing::PrintToString(ProgramPath());
    const std::string_view group = Resource(program.get(), 1, RT_GROUP_ICON);
    ASSERT_GE(group.size(), sizeof(IconGroupHeader));
    const auto* header = reinterpret_cast<const IconGroupHeader*>(group.data());
    // The header takes 6 bytes, so a group of three images must be exactly 6 + 3 * 14 = 48 bytes.
    // This check also bounds the loop's reads of the entries.
    ASSERT_EQ(group.size(), sizeof(IconGroupHeader) + header->count * sizeof(IconGroupEntry));
    const auto* entries = reinterpret_cast<const IconGroupEntry*>(header + 1);

    std::vector<int> sizes;
    for (int i = 0; i < header->count; ++i) {
        SCOPED_TRACE(testing::Message() << "image " << i);
        sizes.push_back(entries[i].width);
        EXPECT_EQ(entries[i].height, entries[i].width);
        // The group only describes the images; each entry's id leads to a separate RT_ICON
        // resource with the pixels.
        const std::string_view image = Resource(program.get(), entries[i].id, RT_ICON);
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
        const auto* bitmap = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
        // Four bits per pixel give 16 colours.
        EXPECT_EQ(bitmap->biBitCount, 4);
        EXPECT_EQ(bitmap->biWidth, entries[i].width);
        // An icon's bitmap header counts both the colour rows and the mask rows below them, so the
        // 48 pixel image states a height of 96.
        EXPECT_EQ(bitmap->biHeight, 2 * entries[i].width) << "colour rows and mask rows";
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));
}

TEST_F(ResourcesTest, VersionIs1000) {
    const std::wstring path = ProgramPath();
    DWORD ignored = 0;
    // The size is 0 when the file has no version resource, which leaves the vector empty for the
    // check below.
    std::vector<std::byte> version(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    ASSERT_FALSE(version.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));

    // VerQueryValueW points this into the version buffer, so it is valid as long as the vector is
    // and must not be freed.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each half of the version packs two numbers, the first in the high word: 0x00010000 reads as
    // 1.0, and the 0 in the lower half as 0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);

    // The text versions are stored apart from the fixed numbers and could differ from them. The
    // key names the string table by language and code page in hexadecimal, and must match the
    // table in the resource.
    for (const wchar_t* name : {L"\\StringFileInfo\\080404b0\\FileVersion",
                                L"\\StringFileInfo\\080404b0\\ProductVersion"}) {
        wchar_t* text = nullptr;
        ASSERT_TRUE(VerQueryValueW(version.data(), name, reinterpret_cast<void**>(&text), &length)) << name;
        EXPECT_STREQ(text, L"1.0.0.0") << name;
    }
}

TEST_F(ResourcesTest, TheManifestRunsAsInvokerWithoutDpiAwareness) {
    ASSERT_TRUE(program);
    const std::string_view manifest = Resource(program.get(), 1, RT_MANIFEST);
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find(R"(level="asInvoker")"), std::string_view::npos);
    // The search also rules out "dpiAwareness", which begins with the same letters.
    EXPECT_EQ(manifest.find("dpiAware"), std::string_view::npos);
}

}  // namespace
}  // namespace runtime_test
