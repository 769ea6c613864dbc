/*
 * Packs skin content into its stored form and searches for the tuning that makes the packed size
 * match the catalogue. Building goes from the tuning through BuildContent to EncodeRawLzma, and
 * StoreSkin puts the header in front. SearchTuning measures trial contents with the same encoder,
 * so a change to its options can make the recorded tunings miss their sizes.
 */
#include "stored_skin.h"

#include <lzma.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/skin_engine/skin_format.h"
#include "skin_sizes.h"
#include "skin_tunings.h"

namespace skin_generator {

namespace fmt = skin_engine::format;

std::vector<std::uint8_t> EncodeRawLzma(const std::vector<std::uint8_t>& content) {
    lzma_options_lzma options{};
    if (lzma_lzma_preset(&options, 6)) throw std::runtime_error("lzma preset");
    // Every option that shapes the coded bytes is fixed here, so that the
    // same liblzma codes the same bytes everywhere; lc, lp, pb and the
    // dictionary size match the properties in the stored header.
    options.dict_size = fmt::kLzmaDictionarySize;
    options.lc = 3;
    options.lp = 0;
    options.pb = 2;
    options.mode = LZMA_MODE_NORMAL;
    options.nice_len = 64;
    options.mf = LZMA_MF_BT4;
    options.depth = 0;
    options.ext_flags = 0;  // no end marker
    // The encoder is told the exact input length. With no end marker in the coded bytes, a reader
    // needs that length too, and StoreSkin puts it in the header.
    lzma_set_ext_size(options, content.size());
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&stream, filters) != LZMA_OK) throw std::runtime_error("lzma_raw_encoder");
    // One lzma_code call must finish the whole stream, so the buffer has room for output larger
    // than the input. If it ran out, the result would not be LZMA_STREAM_END and the function
    // would throw.
    std::vector<std::uint8_t> coded(content.size() + content.size() / 2 + 4096);
    stream.next_in = content.data();
    stream.avail_in = content.size();
    stream.next_out = coded.data();
    stream.avail_out = coded.size();
    const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    coded.resize(coded.size() - stream.avail_out);
    // Comes before the check so that the encoder's memory is released on failure too.
    lzma_end(&stream);
    if (result != LZMA_STREAM_END) throw std::runtime_error("lzma_code");
    return coded;
}

std::vector<std::uint8_t> StoreSkin(const std::vector<std::uint8_t>& content) {
    const std::vector<std::uint8_t> coded = EncodeRawLzma(content);
    std::vector<std::uint8_t> stored(fmt::kStoredHeaderSize + coded.size());
    std::memcpy(stored.data(), fmt::kStoredMagic, sizeof fmt::kStoredMagic);
    const auto size = std::uint32_t(content.size());
    // Lowest byte first: 275540 is 0x00043454 and is stored as 54 34 04 00.
    for (int i = 0; i < 4; ++i) stored[fmt::kUnpackedSizeOffset + i] = std::uint8_t(size >> 8 * i);
    std::memcpy(stored.data() + fmt::kLzmaPropertiesOffset, fmt::kLzmaProperties, sizeof fmt::kLzmaProperties);
    std::memcpy(stored.data() + fmt::kStoredHeaderSize, coded.data(), coded.size());
    return stored;
}

std::vector<std::uint8_t> BuildStoredSkin(int number) {
    // A number outside 1 to 33 makes at() throw std::out_of_range.
    return StoreSkin(BuildContent(number, kTunings.at(number - 1)));
}

std::vector<std::vector<std::uint8_t>> BuildAllStoredSkins() {
    std::vector<std::vector<std::uint8_t>> skins(kSkinCount);
    std::atomic<int> next{0};
    // hardware_concurrency may return 0 when the count is unknown, so at least one worker is
    // started.
    std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers)
        worker = std::jthread([&] {
            // The atomic counter gives each index to one worker. The vector already has its full
            // size, so the workers write separate elements without a lock.
            for (int index = next++; index < kSkinCount; index = next++) skins[index] = BuildStoredSkin(index + 1);
        });
    workers.clear();  // joins
    return skins;
}

namespace {

std::uint32_t StoredSize(const ContentBuilder& builder, std::uint32_t grainy_pixels) {
    return std::uint32_t(fmt::kStoredHeaderSize + EncodeRawLzma(builder.Build(grainy_pixels)).size());
}

}  // namespace

// `found` is written only on success.
bool SearchTuning(int number, Tuning& found) {
    const std::uint32_t target = kSkinSizes.at(number - 1).stored_bytes;
    for (std::uint8_t grain = 0; grain < kGrainCount; ++grain) {
        // The weakest grain that, on every pixel, codes to more than the target.
        const ContentBuilder probe(number, grain, 1);
        if (StoredSize(probe, 0) >= target) return false;  // too large even without grain
        // Asks for a margin of 1/64 above the target, 412 bytes for skin 13's 26370, so that the
        // crossing lies inside the range of counts. A grain that falls short is passed over for
        // the next one.
        if (StoredSize(probe, probe.texture_pixels()) < target + target / 64) continue;
        for (std::uint32_t seed = 1; seed <= 64; ++seed) {
            const ContentBuilder builder(number, grain, seed);
            // The size grows with the count, if not strictly: find where it
            // crosses the target, then look around that count for an exact fit.
            std::uint32_t low = 0, high = builder.texture_pixels();
            while (low < high) {
                const std::uint32_t middle = low + (high - low) / 2;
                if (StoredSize(builder, middle) < target) low = middle + 1; else high = middle;
            }
            // Tries low, low - 1, low + 1 and so on out to 24 either way, skipping the second
            // visit to low itself. The signed 64-bit count lets values below zero be rejected
            // instead of wrapping.
            for (int distance = 0; distance <= 24; ++distance) {
                for (const int sign : {-1, 1}) {
                    const std::int64_t count = std::int64_t(low) + sign * distance;
                    if (count < 0 || count > builder.texture_pixels() || (distance == 0 && sign > 0)) continue;
                    if (StoredSize(builder, std::uint32_t(count)) == target) {
                        found = {grain, seed, std::uint32_t(count)};
                        return true;
                    }
                }
            }
        }
        // Only the first grain that is strong enough gets its 64 seeds; later grains are not
        // tried.
        return false;
    }
    return false;
}

}  // namespace skin_generator
