/*
 * Copies areas of the screen into memory and judges from the pixels whether something was drawn or
 * has changed. CaptureScreen takes what the screen shows, so anything lying over a window is
 * captured with it. WaitUntilDrawn repeats such captures until two in a row agree.
 */
#include "driver/screen.h"

#include <cstring>
#include <set>

#include "driver/handles.h"
#include "driver/wait.h"

namespace driver {

Pixels CaptureScreen(const Box& area) {
    Pixels pixels{area.width, area.height, {}};
    const WindowDc screen(nullptr);
    const MemoryDc memory(screen.get());
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = area.width;
    format.bmiHeader.biHeight = -area.height;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const GdiObject bitmap(CreateDIBSection(screen.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    // The result then keeps its size but has no values: DistinctColours gives 0 and ShareDifferent
    // gives 1.
    if (!bitmap.get()) return pixels;
    const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, area.width, area.height, screen.get(), area.left, area.top, SRCCOPY);
    // GDI may batch drawing calls, so the copy must be flushed before the bits are read directly.
    GdiFlush();
    pixels.values.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    // Rows of 32-bit pixels have no padding, so one copy takes the whole image.
    std::memcpy(pixels.values.data(), bits, pixels.values.size() * sizeof(std::uint32_t));
    SelectObject(memory.get(), previous);
    // The top byte carries no colour and is cleared so that it cannot make equal colours differ.
    for (std::uint32_t& value : pixels.values) value &= 0x00FFFFFF;
    return pixels;
}

Pixels WaitUntilDrawn(HWND window) {
    Pixels last;
    WaitOrThrow(
        [&] {
            Pixels now = CaptureScreen(OuterBox(window));
            // The first look is compared with an empty image, so at least two captures are made.
            const bool settled = now == last && DistinctColours(now) > 1;
            last = std::move(now);
            return settled;
        },
        "\"" + Utf8(WindowText(window)) + "\" to be drawn");
    return last;
}

double ShareDifferent(const Pixels& a, const Pixels& b) {
    if (a.width != b.width || a.height != b.height || a.values.empty()) return 1.0;
    std::size_t different = 0;
    // Each differing position adds 1: 3 of 12 give 0.25.
    for (std::size_t index = 0; index < a.values.size(); ++index) different += a.values[index] != b.values[index];
    return static_cast<double>(different) / static_cast<double>(a.values.size());
}

std::size_t DistinctColours(const Pixels& pixels) {
    return std::set<std::uint32_t>(pixels.values.begin(), pixels.values.end()).size();
}

}  // namespace driver
