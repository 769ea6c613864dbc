#pragma once

#include <cstdint>
#include <vector>

#include "driver/windows_query.h"

namespace driver {

// A rectangle of the screen as 0x00RRGGBB values, row by row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> values;

    friend bool operator==(const Pixels&, const Pixels&) = default;
};

Pixels CaptureScreen(const Box& area);

// Waits until a window's area on the screen shows more than one colour and
// stays the same for two looks in a row, that is until it has been drawn.
Pixels WaitUntilDrawn(HWND window);

// The share (0 to 1) of positions whose colours differ; 1 when the sizes differ.
double ShareDifferent(const Pixels& a, const Pixels& b);

// The number of distinct colours, a quick test that something has been drawn.
std::size_t DistinctColours(const Pixels& pixels);

}  // namespace driver
