/*
 * Checks the .she files in the skin data folder from several sides: their sizes against
 * kSkinSizes, their content through liblzma, their loading through the engine's LoadSkin, and
 * their bytes against what the generator builds now. A parameterised test takes the skins one by
 * one. The plain tests below it compare skins with each other or look at their palettes, where
 * text must contrast with its background and no two skins may share the same main colours.
 */
#include <gtest/gtest.h>
#include <lzma.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/skin_engine/skin_format.h"
#include "platform/skin_engine/skin_theme.h"
#include "skin_sizes.h"
#include "stored_skin.h"

namespace {

using skin_generator::kSkinCount;
using skin_generator::kSkinSizes;

// A missing file gives an empty vector, because the iterator of a failed stream equals the end
// iterator. The callers' size or load checks then report it.
std::vector<std::uint8_t> ReadSkinFile(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "/skin%02d.she", number);
    std::ifstream file(std::string(ZORVANE_SKIN_DATA_DIR) + name, std::ios::binary);
    // istreambuf_iterator hands over raw characters; istream_iterator would skip bytes that look
    // like white space.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t ReadU32(const std::uint8_t* at) { return at[0] | at[1] << 8 | at[2] << 16 | std::uint32_t(at[3]) << 24; }

// Decodes with liblzma, not with the engine's decoder: the content, or
// nothing unless the stream yields exactly `size` bytes and uses up all of `coded`.
std::vector<std::uint8_t> DecodeWithLiblzma(const std::uint8_t* properties, const std::uint8_t* coded,
                                            std::size_t coded_size, std::uint32_t size) {
    lzma_filter decoded{LZMA_FILTER_LZMA1, nullptr};
    if (lzma_properties_decode(&decoded, nullptr, properties, 5) != LZMA_OK) return {};
    // Copies the options and frees liblzma's allocation at once, so the early returns below have
    // nothing to release.
    lzma_options_lzma options = *static_cast<lzma_options_lzma*>(decoded.options);
    std::free(decoded.options);
    options.ext_flags = 0;  // an end marker would be an error
    // Raw LZMA data does not state its length, and with no end marker allowed the decoder stops
    // only at this size.
    lzma_set_ext_size(options, size);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_decoder(&stream, filters) != LZMA_OK) return {};
    std::vector<std::uint8_t> content(std::size_t(size) + 1);  // room for one byte too many
    stream.next_in = coded;
    stream.avail_in = coded_size;
    stream.next_out = content.data();
    stream.avail_out = content.size();
    const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    // The three conditions catch different errors: a decoder that stopped early, a wrong length,
    // and coded bytes left over.
    const bool exact = result == LZMA_STREAM_END && stream.total_out == size && stream.avail_in == 0;
    lzma_end(&stream);
    if (!exact) return {};
    // Removes the spare byte so that the vector's size equals the declared size. For a nonzero
    // size, an empty result therefore means failure.
    content.pop_back();
    return content;
}

// Needs at least kStoredHeaderSize bytes in `stored`: the subtraction is unsigned and would wrap
// for a shorter file.
std::vector<std::uint8_t> ContentOf(const std::vector<std::uint8_t>& stored) {
    namespace fmt = skin_engine::format;
    return DecodeWithLiblzma(stored.data() + fmt::kLzmaPropertiesOffset, stored.data() + fmt::kStoredHeaderSize,
                             stored.size() - fmt::kStoredHeaderSize, ReadU32(stored.data() + fmt::kUnpackedSizeOffset));
}

// The parameter is the skin number, counted from 1, so table lookups use number - 1.
class CommittedSkin : public testing::TestWithParam<int> {};

TEST_P(CommittedSkin, HasItsCatalogueSizesAndDecodesExactlyToItsContent) {
    const int number = GetParam();
    const std::vector<std::uint8_t> stored = ReadSkinFile(number);
    // Has to end the test on failure, because the checks below read fixed offsets from `stored`.
    ASSERT_EQ(stored.size(), kSkinSizes[number - 1].stored_bytes);
    const std::uint8_t header[] = {'.', 'S', 'H', 'E', 0x00, 0x03};
    EXPECT_TRUE(std::equal(std::begin(header), std::end(header), stored.begin()));
    EXPECT_EQ(ReadU32(stored.data() + 6), kSkinSizes[number - 1].unpacked_bytes);
    const std::uint8_t properties[] = {0x5D, 0x00, 0x00, 0x80, 0x00};
    EXPECT_TRUE(std::equal(std::begin(properties), std::end(properties), stored.begin() + 10));

    // Also the check that decoding worked, since ContentOf returns nothing on failure.
    EXPECT_EQ(ContentOf(stored).size(), kSkinSizes[number - 1].unpacked_bytes);

    skin_engine::LoadedSkin skin;
    ASSERT_TRUE(skin_engine::LoadSkin(stored.data(), std::uint32_t(stored.size()), skin));
    const skin_engine::Theme& theme = skin.theme();
    // The loader itself accepts a skin without a tab face or caption bar and leaves those images
    // empty, so these checks ask more of the committed skins than a successful load does.
    EXPECT_FALSE(theme.window_texture.empty());
    EXPECT_FALSE(theme.tab_face.empty());
    EXPECT_FALSE(theme.caption_bar.empty());
    for (const skin_engine::Image& face : theme.button_faces) EXPECT_FALSE(face.empty());
}

// Range leaves out its end, hence the + 1 to include the last skin.
INSTANTIATE_TEST_SUITE_P(AllSkins, CommittedSkin, testing::Range(1, kSkinCount + 1));

// Compares compressed bytes, so the result depends on the encoder as well as on the content.
// Another liblzma may pack the same content differently, which is why the message prints its
// version.
TEST(CommittedSkins, AreWhatTheGeneratorMakes) {
    const auto generated = skin_generator::BuildAllStoredSkins();
    for (int number = 1; number <= kSkinCount; ++number)
        EXPECT_TRUE(generated[number - 1] == ReadSkinFile(number)) << "skin " << number << " differs from what skin_generator makes with liblzma "
                                                          << lzma_version_string();
}

TEST(CommittedSkins, SixteenAndSeventeenDifferInBytesAndContent) {
    const auto sixteen = ReadSkinFile(16), seventeen = ReadSkinFile(17);
    EXPECT_NE(sixteen, seventeen);
    const auto content16 = ContentOf(sixteen), content17 = ContentOf(seventeen);
    // With equal lengths established, the next check can only pass through differing bytes.
    ASSERT_EQ(content16.size(), content17.size());
    EXPECT_NE(content16, content17);
}

// Weighted brightness from 0 to 255, with red in the low byte. The weights add up to 1000, so
// white gives 255, while pure red 0x0000FF gives 299 * 255 / 1000 = 76 after integer division.
int Luma(skin_engine::Color colour) {
    return (299 * int(colour & 0xFF) + 587 * int(colour >> 8 & 0xFF) + 114 * int(colour >> 16 & 0xFF)) / 1000;
}

TEST(CommittedSkins, TextStandsOutFromWhatItIsDrawnOn) {
    for (int number = 1; number <= kSkinCount; ++number) {
        const auto stored = ReadSkinFile(number);
        skin_engine::LoadedSkin skin;
        ASSERT_TRUE(skin_engine::LoadSkin(stored.data(), std::uint32_t(stored.size()), skin)) << number;
        const skin_engine::Palette& p = skin.theme().palette;
        // The disabled button state is not in this table, so low contrast is allowed there.
        const struct {
            const char* what;
            skin_engine::Color text, background;
        } pairs[] = {
            {"window", p.window_text, p.window_background},
            {"label", p.label_text, p.label_background},
            {"button", p.button_text[skin_engine::kButtonNormal], p.button_face[skin_engine::kButtonNormal]},
            {"hot button", p.button_text[skin_engine::kButtonHot], p.button_face[skin_engine::kButtonHot]},
            {"pressed button", p.button_text[skin_engine::kButtonPressed], p.button_face[skin_engine::kButtonPressed]},
            {"tab", p.tab_text, p.tab_background},
            {"caption", p.caption_text, p.caption_active},
        };
        // A gap of 100 in either direction is enough. Pure green (149) on black passes, pure red
        // (76) on black does not.
        for (const auto& pair : pairs)
            EXPECT_GE(std::abs(Luma(pair.text) - Luma(pair.background)), 100) << "skin " << number << ", " << pair.what;
    }
}

TEST(CommittedSkins, NoTwoLookAlike) {
    // Holds one entry per skin already visited. The ASSERT below ends the test rather than
    // skipping a skin, so index + 1 stays the skin number used in the message.
    std::vector<std::pair<skin_engine::Color, skin_engine::Color>> looks;
    for (int number = 1; number <= kSkinCount; ++number) {
        const auto stored = ReadSkinFile(number);
        skin_engine::LoadedSkin skin;
        ASSERT_TRUE(skin_engine::LoadSkin(stored.data(), std::uint32_t(stored.size()), skin)) << number;
        const skin_engine::Palette& p = skin.theme().palette;
        // Two skins may share one of the two colours; only a match in both counts as looking
        // alike.
        for (std::size_t other = 0; other < looks.size(); ++other)
            EXPECT_FALSE(looks[other].first == p.window_background && looks[other].second == p.button_face[0])
                << "skins " << other + 1 << " and " << number;
        // Added after the comparison, or the skin would be found equal to itself.
        looks.emplace_back(p.window_background, p.button_face[0]);
    }
}

}  // namespace
