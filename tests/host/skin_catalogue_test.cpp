/*
 * Checks the skins handed out by number against three references: the size table below, the .she
 * files on disk and a liblzma decode. The main test walks the numbers from 1 to kSkinCount and
 * compares count, header, declared size and bytes before it decodes the block. The other tests
 * cover two skins with the same declared size and numbers that must find nothing.
 */
#include <gtest/gtest.h>
#include <lzma.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "skin/skin_catalogue.h"

namespace {

struct StoredSkin {
    std::uint32_t count;
    std::uint32_t unpacked_size;
};

// Byte count and unpacked size of skin 1 to 33, in catalogue order.
constexpr StoredSkin kTable[skin::kSkinCount] = {
    {15574, 277244}, {9533, 144932},  {19786, 334484}, {19497, 323060},  {17699, 595228},
    {41098, 230784}, {12564, 324980}, {18930, 457868}, {13192, 175192},  {24409, 196172},
    {30738, 297840}, {8321, 198740},  {26370, 275540}, {15733, 239620},  {12105, 310940},
    {23603, 280868}, {20863, 280868}, {16746, 298148}, {11676, 483428},  {17997, 203388},
    {12882, 294652}, {37461, 1028620}, {30958, 283604}, {25715, 380060}, {34523, 414724},
    {28961, 166400}, {29447, 328060}, {15562, 181412}, {20738, 263444},  {18765, 194716},
    {31134, 286868}, {44110, 338828}, {20275, 249044},
};

std::vector<std::uint8_t> Bytes(runtime::ByteBlock block) { return {block.bytes, block.bytes + block.count}; }

// Reads single bytes, so neither alignment nor the host's byte order matters. FC 3A 04 00 gives
// 0x00043AFC = 277244, the size of skin 1. The top byte is cast before the shift because 0x80 or
// more would reach the sign bit of an int.
std::uint32_t Le32(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// A file that cannot be opened gives an empty vector, which then fails the comparison with the
// catalogue's bytes.
std::vector<std::uint8_t> ReadFile(int number) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/skin%02d.she", ZORVANE_SKIN_DATA_DIR, number);
    std::vector<std::uint8_t> bytes;
    if (std::FILE* file = std::fopen(path, "rb")) {
        // The int keeps a 0xFF byte (255) apart from EOF, which is negative.
        for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
        std::fclose(file);
    }
    return bytes;
}

// Decodes the LZMA data that follows the 10-byte header with a standard
// decoder told the declared size; true when it yields exactly that many bytes
// and uses up exactly the block's remaining bytes.
bool DecodesToDeclaredSizeUsingUpItsBytes(runtime::ByteBlock skin) {
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    // On success liblzma allocates the options, so from here on they must be freed.
    if (lzma_properties_decode(&filters[0], nullptr, skin.bytes + 10, 5) != LZMA_OK) return false;
    auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
    const std::uint32_t unpacked_size = Le32(skin.bytes + 6);
    options->ext_flags = 0;  // not set by the properties: no end marker allowed
    // The raw data carries no length of its own, so the decoder has to be told where to stop.
    lzma_set_ext_size(*options, unpacked_size);
    lzma_stream stream = LZMA_STREAM_INIT;
    const bool started = lzma_raw_decoder(&stream, filters) == LZMA_OK;
    free(options);
    if (!started) return false;
    // The spare byte gives surplus output somewhere to go, where total_out would show it.
    std::vector<std::uint8_t> unpacked(unpacked_size + 1);
    stream.next_in = skin.bytes + 15;
    stream.avail_in = skin.count - 15;
    stream.next_out = unpacked.data();
    stream.avail_out = unpacked.size();
    const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    // A stream end alone is not enough: avail_in must also be 0, or bytes trailing the data would
    // go unnoticed.
    const bool exact = result == LZMA_STREAM_END && stream.total_out == unpacked_size && stream.avail_in == 0;
    lzma_end(&stream);
    return exact;
}

TEST(SkinCatalogue, HandsOutEachStoredSkinUnderItsNumber) {
    constexpr std::uint8_t kHeader[] = {'.', 'S', 'H', 'E', 0x00, 0x03};
    constexpr std::uint8_t kProperties[] = {0x5D, 0x00, 0x00, 0x80, 0x00};
    for (skin::SkinNumber number = 1; number <= skin::kSkinCount; ++number) {
        SCOPED_TRACE(number);
        const auto skin = skin::FindSkin(number);
        ASSERT_TRUE(skin.has_value());
        const StoredSkin& row = kTable[number - 1];
        // Must stop the test on a mismatch, since the checks below read fixed offsets in the
        // block.
        ASSERT_EQ(skin->count, row.count);
        EXPECT_EQ(std::memcmp(skin->bytes, kHeader, sizeof kHeader), 0);
        EXPECT_EQ(Le32(skin->bytes + 6), row.unpacked_size);
        EXPECT_EQ(std::memcmp(skin->bytes + 10, kProperties, sizeof kProperties), 0);
        EXPECT_EQ(Bytes(*skin), ReadFile(number)) << "not the bytes of skin/data/skin" << number;
        EXPECT_TRUE(DecodesToDeclaredSizeUsingUpItsBytes(*skin));
    }
}

TEST(SkinCatalogue, SkinsOfOneUnpackedSizeAreStillDistinct) {
    const auto sixteen = skin::FindSkin(16);
    const auto seventeen = skin::FindSkin(17);
    ASSERT_TRUE(sixteen && seventeen);
    // Both are 280868 in the table, so a lookup that confused the two would pass a check on size
    // alone.
    EXPECT_EQ(Le32(sixteen->bytes + 6), Le32(seventeen->bytes + 6));
    EXPECT_NE(Bytes(*sixteen), Bytes(*seventeen));
}

TEST(SkinCatalogue, NumbersOutsideOneToThirtyThreeNameNoSkin) {
    // 0 and 34 lie just outside the range; INT_MIN and INT_MAX would expose index arithmetic that
    // wraps into it.
    for (const skin::SkinNumber number : {0, 34, -1, -13, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(skin::FindSkin(number).has_value()) << number;
    }
    EXPECT_EQ(skin::kEmptyByteBlock.count, 0u);
    EXPECT_EQ(skin::kEmptyByteBlock.bytes, nullptr);
}

}  // namespace
