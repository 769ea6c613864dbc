/*
 * Feeds LoadSkin small hand-built skins and checks what it reads and what it turns down. Content
 * is built with skin_fixture, sealed with its size, packed by StoreSkin and then loaded. Faults in
 * the stored layout are made after packing, faults in the content before it, so the second kind
 * gets through decompression and reaches the parser. The LoadedSkin tests at the end cover
 * ownership: a failed load keeps the old skin, and a move hands over the pixel memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/skin_engine/skin_format.h"
#include "platform/skin_engine/skin_theme.h"
#include "skin_fixture.h"
#include "stored_skin.h"

namespace {

using skin_engine::LoadedSkin;
using skin_engine::LoadSkin;
using skin_fixture::Content;
using skin_fixture::ImagePayload;
using skin_fixture::PalettePayload;
using skin_fixture::ValidContent;
using skin_generator::StoreSkin;
namespace fmt = skin_engine::format;

bool Load(const std::vector<std::uint8_t>& stored, LoadedSkin& out) {
    return LoadSkin(stored.data(), std::uint32_t(stored.size()), out);
}

// For tests that only ask whether content is accepted. StoreSkin wraps whatever it is given, valid
// or not, so a rejection comes from the content.
bool LoadsContent(const std::vector<std::uint8_t>& content) {
    LoadedSkin skin;
    return Load(StoreSkin(content), skin);
}

TEST(LoadSkin, ReadsEveryPaletteEntryAndImageFromItsPlace) {
    LoadedSkin skin;
    // Sealed is needed because Header writes a content size of 0, which the loader would reject.
    ASSERT_TRUE(Load(StoreSkin(ValidContent().Sealed()), skin));
    ASSERT_TRUE(skin.loaded());
    const skin_engine::Palette& p = skin.theme().palette;
    // PaletteColour gives a different value for each index, so two swapped fields cannot go
    // unnoticed: entry 3, for example, must read back as 0x432303.
    const std::pair<skin_engine::Color, fmt::PaletteEntry> fields[] = {
        {p.window_background, fmt::kWindowBackground}, {p.window_text, fmt::kWindowText},
        {p.button_face[0], fmt::kButtonFaceNormal},    {p.button_face[1], fmt::kButtonFaceHot},
        {p.button_face[2], fmt::kButtonFacePressed},   {p.button_face[3], fmt::kButtonFaceDisabled},
        {p.button_text[0], fmt::kButtonTextNormal},    {p.button_text[1], fmt::kButtonTextHot},
        {p.button_text[2], fmt::kButtonTextPressed},   {p.button_text[3], fmt::kButtonTextDisabled},
        {p.border, fmt::kBorder},                      {p.tab_background, fmt::kTabBackground},
        {p.tab_selected, fmt::kTabSelected},           {p.tab_text, fmt::kTabText},
        {p.label_background, fmt::kLabelBackground},   {p.label_text, fmt::kLabelText},
        {p.caption_active, fmt::kCaptionActive},       {p.caption_inactive, fmt::kCaptionInactive},
        {p.caption_text, fmt::kCaptionText},
    };
    for (const auto& [colour, entry] : fields) EXPECT_EQ(colour, skin_fixture::PaletteColour(entry)) << "palette entry " << entry;

    const skin_engine::Theme& theme = skin.theme();
    ASSERT_FALSE(theme.window_texture.empty());
    EXPECT_EQ(theme.window_texture.width, 3);
    EXPECT_EQ(theme.window_texture.height, 2);
    // Index 5 is the last pixel of the 3 x 2 texture, filled with 0xFF000100 + 5.
    EXPECT_EQ(theme.window_texture.pixels[5], 0xFF000105u);
    const skin_engine::Image& hot = theme.button_faces[skin_engine::kButtonHot];
    ASSERT_FALSE(hot.empty());
    EXPECT_EQ(hot.width, 2);
    EXPECT_EQ(hot.pixels[1], 0xFF000201u);
    // Images the skin does not contain stay empty and do not make the load fail.
    EXPECT_TRUE(theme.button_faces[skin_engine::kButtonNormal].empty());
    EXPECT_TRUE(theme.tab_face.empty());
    EXPECT_TRUE(theme.caption_bar.empty());
}

TEST(LoadSkin, SkipsChunksItDoesNotKnow) {
    Content content = ValidContent();
    // Five bytes of payload are followed by three of padding, so the unknown chunk is not a
    // multiple of four by itself.
    content.Chunk(fmt::Tag('X', 'T', 'R', 'A'), {1, 2, 3, 4, 5});
    std::vector<std::uint8_t> bytes = content.Sealed();
    // Raises the announced count from 4 to 5 in the low byte of the field. Left at 4, the content
    // would be turned down for having more chunks than it states.
    bytes[12] = 5;  // chunk count
    EXPECT_TRUE(LoadsContent(bytes));
}

TEST(LoadSkin, TakesContentUpToItsSizeCapAndNoMore) {
    // Builds content of exactly `size` bytes by letting a fill chunk take up what the header, the
    // palette and its own chunk header leave. `size` must be a multiple of 4, or Chunk's padding
    // would push the total above it.
    const auto of_size = [](std::uint32_t size) {
        Content content;
        content.Header(2).Chunk(fmt::kChunkPalette, PalettePayload());
        const std::uint32_t fill = size - std::uint32_t(content.bytes.size()) - fmt::kChunkHeaderSize;
        content.Chunk(fmt::kChunkFill, std::vector<std::uint8_t>(fill, 0));
        return content.Sealed();
    };
    EXPECT_TRUE(LoadsContent(of_size(fmt::kMaxUnpackedSize)));
    // Goes over by 4 rather than 1 to stay aligned, so the cap is the only difference from the
    // case that loads.
    EXPECT_FALSE(LoadsContent(of_size(fmt::kMaxUnpackedSize + 4)));
}

// Faults in the stored layout around a valid skin's content.
TEST(LoadSkin, RejectsStoredLayoutFaults) {
    const std::vector<std::uint8_t> valid = StoreSkin(ValidContent().Sealed());
    const auto size_field = [](std::uint32_t size) {
        // Captures the size by value, because the returned function runs long after this call has
        // ended.
        return [size](std::vector<std::uint8_t>& b) { std::memcpy(b.data() + fmt::kUnpackedSizeOffset, &size, 4); };
    };
    std::uint32_t content_size;
    // Takes the true size from the packed skin, for the cases that miss it by four bytes in either
    // direction.
    std::memcpy(&content_size, valid.data() + fmt::kUnpackedSizeOffset, 4);
    // Each change breaks one thing in a copy of the valid skin. Some values would be legal LZMA
    // and are still refused: byte 10 holds (pb * 5 + lp) * 9 + lc, so 0x5D is lc 3, lp 0, pb 2 and
    // 0x5E merely asks for lc 4. Setting byte 13 to 0x40 halves the 8 MiB dictionary. The first
    // coded byte is always 0 in an LZMA stream, so 1 is an error.
    const struct {
        const char* fault;
        std::function<void(std::vector<std::uint8_t>&)> change;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"short header", [](auto& b) { b.resize(fmt::kStoredHeaderSize - 1); }},
        {"header without data", [](auto& b) { b.resize(fmt::kStoredHeaderSize); }},
        {"magic", [](auto& b) { b[0] = 'x'; }},
        {"magic case", [](auto& b) { b[2] = 'h'; }},
        {"zero byte", [](auto& b) { b[4] = 1; }},
        {"version byte", [](auto& b) { b[5] = 2; }},
        {"lc lp pb", [](auto& b) { b[10] = 0x5E; }},
        {"dictionary size", [](auto& b) { b[13] = 0x40; }},
        {"dictionary high byte", [](auto& b) { b[14] = 0x01; }},
        {"unpacked size zero", size_field(0)},
        {"unpacked size above cap", size_field(fmt::kMaxUnpackedSize + 1)},
        {"unpacked size huge", size_field(0xFFFFFFFFu)},
        {"unpacked size one short", size_field(content_size - 4)},
        {"unpacked size one over", size_field(content_size + 4)},
        {"first coded byte", [](auto& b) { b[fmt::kStoredHeaderSize] = 1; }},
        {"truncated by one byte", [](auto& b) { b.pop_back(); }},
        {"truncated to half", [](auto& b) { b.resize(b.size() / 2); }},
        {"trailing byte", [](auto& b) { b.push_back(0); }},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = valid;
        c.change(bytes);
        // A new object for each case, so loaded() shows whether this failed load left anything in
        // it.
        LoadedSkin skin;
        EXPECT_FALSE(Load(bytes, skin)) << c.fault;
        EXPECT_FALSE(skin.loaded()) << c.fault;
    }
    LoadedSkin skin;
    // Null data with a nonzero count and real data with a zero count are separate conditions, so
    // both are tried.
    EXPECT_FALSE(LoadSkin(nullptr, 100, skin));
    EXPECT_FALSE(LoadSkin(valid.data(), 0, skin));
}

// Faults in the content, each properly compressed so that only the parser can catch it.
TEST(LoadSkin, RejectsContentFaults) {
    // Overwrites four bytes after sealing, so the size field keeps its old value unless it is the
    // target. One value can cover two 16-bit fields, the earlier field in its low half: 3 | 3u <<
    // 16 sets width 3 and height 3.
    const auto patched = [](std::size_t offset, std::uint32_t value) {
        std::vector<std::uint8_t> bytes = ValidContent().Sealed();
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    // Announces `count` chunks whatever `add` writes, while the size field stays correct. That
    // allows a wrong count without a second error.
    const auto with_chunks = [](std::uint32_t count, const std::function<void(Content&)>& add) {
        Content content;
        content.Header(count);
        add(content);
        return content.Sealed();
    };
    const std::vector<std::uint8_t> palette = PalettePayload();
    // Offsets in ValidContent: header 16, NAME chunk 16 bytes, PALT chunk at 32.
    constexpr std::size_t kPaletteChunk = 32, kTextureChunk = kPaletteChunk + 8 + 4 * fmt::kPaletteEntryCount;
    // In the texture chunk, slot and flags start at + 8, width and height at + 12. Six pixels
    // follow, so 3 x 3 claims too many and 3 x 1 too few. The chunk size 0xFFFFFFFE is chosen for
    // its rounding: adding 3 in 32 bits wraps to 1, which rounds down to 0, so a check made after
    // the addition would see a tiny chunk.
    const struct {
        const char* fault;
        std::vector<std::uint8_t> content;
    } cases[] = {
        {"shorter than its header", {'Z', 'S', 'K', 'N', 1, 0}},
        {"magic", patched(0, fmt::Tag('Z', 'S', 'K', 'X'))},
        {"version", patched(4, 2 | fmt::kContentHeaderSize << 16)},
        {"header size", patched(4, fmt::kContentVersion | 20u << 16)},
        {"content size field", patched(8, 4096)},
        {"more chunks than there are", patched(12, 5)},
        {"fewer chunks than there are", patched(12, 3)},
        {"chunk count far too high", patched(12, 0xFFFFFFFFu)},
        {"chunk runs past the end", patched(kPaletteChunk + 4, 0x10000)},
        {"chunk size wraps around", patched(kPaletteChunk + 4, 0xFFFFFFFEu)},
        // The last chunk's padding would end past the content, and one more chunk is announced.
        {"padding runs past the end",
         with_chunks(3, [&](Content& c) { c.Chunk(fmt::kChunkPalette, palette).U32(fmt::kChunkName).U32(1).Raw("x", 1); })},
        {"more chunks than the format allows",
         with_chunks(fmt::kMaxChunkCount + 1,
                     [&](Content& c) {
                         c.Chunk(fmt::kChunkPalette, palette);
                         // Together with the palette this makes kMaxChunkCount + 1 real chunks, so
                         // the count is honest and only the limit is exceeded.
                         for (std::uint32_t i = 0; i < fmt::kMaxChunkCount; ++i) c.Chunk(fmt::Tag('X', 'T', 'R', 'A'), {});
                     })},
        {"no palette", with_chunks(1, [](Content& c) { c.Chunk(fmt::kChunkImage, ImagePayload(0, 1, 1, 0)); })},
        {"two palettes",
         with_chunks(2, [&](Content& c) { c.Chunk(fmt::kChunkPalette, palette).Chunk(fmt::kChunkPalette, palette); })},
        {"palette too short",
         with_chunks(1, [&](Content& c) {
             // Leaves out the last entry, four bytes, and states the shorter size truthfully.
             c.Chunk(fmt::kChunkPalette, std::vector<std::uint8_t>(palette.begin(), palette.end() - 4));
         })},
        {"image without header",
         with_chunks(2, [&](Content& c) { c.Chunk(fmt::kChunkPalette, palette).Chunk(fmt::kChunkImage, {0, 0, 1, 0}); })},
        {"image slot unknown", patched(kTextureChunk + 8, fmt::kImageSlotCount)},
        {"image flags", patched(kTextureChunk + 8, 1u << 16)},
        {"image width zero", patched(kTextureChunk + 12, 0 | 2u << 16)},
        {"image wider than the limit",
         with_chunks(2, [&](Content& c) {
             // The pixels are all there, so nothing but the side limit can reject this image.
             c.Chunk(fmt::kChunkPalette, palette).Chunk(fmt::kChunkImage, ImagePayload(0, fmt::kMaxImageSide + 1, 1, 0));
         })},
        {"image larger than its chunk", patched(kTextureChunk + 12, 3 | 3u << 16)},
        {"image smaller than its chunk", patched(kTextureChunk + 12, 3 | 1u << 16)},
        {"image dimensions beyond the content", patched(kTextureChunk + 12, 1000 | 1000u << 16)},
        {"same slot twice",
         with_chunks(3, [&](Content& c) {
             // Both images are valid by themselves; the repeated slot is the error.
             c.Chunk(fmt::kChunkPalette, palette)
                 .Chunk(fmt::kChunkImage, ImagePayload(fmt::kTabFace, 1, 1, 0))
                 .Chunk(fmt::kChunkImage, ImagePayload(fmt::kTabFace, 1, 1, 0));
         })},
    };
    // The control case: if the unchanged content did not load, the rejections below would prove
    // nothing.
    ASSERT_TRUE(LoadsContent(ValidContent().Sealed()));
    for (const auto& c : cases) EXPECT_FALSE(LoadsContent(c.content)) << c.fault;
}

TEST(LoadedSkin, FailedLoadLeavesTheLoadedSkinAsItWas) {
    LoadedSkin skin;
    ASSERT_TRUE(Load(StoreSkin(ValidContent().Sealed()), skin));
    // An equal pointer later shows that the old content was kept in place, not released and built
    // again.
    const std::uint32_t* pixels = skin.theme().window_texture.pixels;
    std::vector<std::uint8_t> broken = StoreSkin(ValidContent().Sealed());
    // The header stays intact, so the error appears only once the coded data is being decoded.
    broken.pop_back();
    EXPECT_FALSE(Load(broken, skin));
    ASSERT_TRUE(skin.loaded());
    EXPECT_EQ(skin.theme().window_texture.pixels, pixels);
    EXPECT_EQ(skin.theme().palette.caption_text, skin_fixture::PaletteColour(fmt::kCaptionText));
}

TEST(LoadedSkin, LoadingAgainReplacesTheSkinAndMovingKeepsItsMemory) {
    LoadedSkin first;
    ASSERT_TRUE(Load(StoreSkin(ValidContent().Sealed()), first));
    // A second load into the same object frees the first content (LeakSanitizer would tell).
    ASSERT_TRUE(Load(StoreSkin(ValidContent().Sealed()), first));
    // Taken after the second load, because that load replaces the memory the first one filled.
    const std::uint32_t* pixels = first.theme().window_texture.pixels;

    LoadedSkin second(std::move(first));
    // The source must end up empty, not merely share its pointers, or two objects would own the
    // same memory.
    EXPECT_FALSE(first.loaded());
    EXPECT_TRUE(first.theme().window_texture.empty());
    EXPECT_EQ(second.theme().window_texture.pixels, pixels);

    LoadedSkin third;
    // Gives the target content of its own, so the move assignment below also has to release
    // something.
    ASSERT_TRUE(Load(StoreSkin(ValidContent().Sealed()), third));
    third = std::move(second);
    EXPECT_FALSE(second.loaded());
    EXPECT_EQ(third.theme().window_texture.pixels, pixels);
    // Reads through the pointer as well as comparing it, since the address alone would match even
    // if the memory had been freed.
    EXPECT_EQ(third.theme().window_texture.pixels[0], 0xFF000100u);
}

}  // namespace
