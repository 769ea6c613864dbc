#pragma once

#include <cstdint>
#include <vector>

namespace skin_generator {

// How much grain a skin's window texture carries. The grain is what sets how
// well the content compresses, and so the stored size of the skin: `grain`
// picks a strength, `seed` the pattern of the grain, and the first
// `grainy_pixels` pixels of the seed's pixel order carry it.
struct Tuning {
    std::uint8_t grain = 0;
    std::uint32_t seed = 0;
    std::uint32_t grainy_pixels = 0;
};

// The grain strengths, weakest first: brightness only, then each channel on
// its own.
struct Grain {
    bool per_channel;
    int amplitude;
};
inline constexpr Grain kGrains[] = {{false, 1}, {false, 2}, {false, 3}, {false, 4}, {false, 6}, {false, 8},
                                    {true, 2},  {true, 3},  {true, 4},  {true, 6},  {true, 8},  {true, 12},
                                    {true, 16}, {true, 24}};
inline constexpr int kGrainCount = int(sizeof kGrains / sizeof kGrains[0]);

// The unpacked content of skin `number` (1 to 33) at its catalogue size,
// for one grain strength and seed; Build gives it for a count of grainy pixels.
class ContentBuilder {
public:
    ContentBuilder(int number, std::uint8_t grain, std::uint32_t seed);

    std::uint32_t texture_pixels() const { return std::uint32_t(grain_order_.size()); }
    std::vector<std::uint8_t> Build(std::uint32_t grainy_pixels) const;

private:
    std::vector<std::uint8_t> plain_;  // the content without grain
    std::uint32_t texture_offset_ = 0;  // where the texture's pixels start in it
    std::vector<std::uint32_t> grain_order_;
    std::uint8_t grain_;
    std::uint32_t seed_;
};

std::vector<std::uint8_t> BuildContent(int number, const Tuning& tuning);

}  // namespace skin_generator
