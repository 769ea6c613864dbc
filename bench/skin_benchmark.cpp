// Measures the skin engine in this process: SkinH_AttachRes with skin 13 on
// an open MainWindow (decode, parse, restyle) against decoding the same skin
// alone with the same LZMA decoder, alternating, and the decode of all 33
// skins. Prints a table.
//
//   zorvane_skin_bench SkinH_EL.dll [RUNS]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/windows.h"
#include "bench/in_process_program.h"
#include "bench/process_probe.h"
#include "driver/session.h"
#include "platform/skin_engine/lzma_raw_decoder.h"
#include "platform/skin_engine/skin_format.h"
#include "skin/skin_catalogue.h"

namespace {

namespace format = skin_engine::format;

constexpr int kDefaultRuns = 30;
constexpr skin::SkinNumber kMeasuredSkin = 13;
// Attached, untimed, between two timed attaches, so that each timed one
// replaces a skin as a second MainWindow's does, and cannot be a no-op.
constexpr skin::SkinNumber kOtherSkin = 1;

std::uint32_t UnpackedSize(const runtime::ByteBlock& skin) {
    std::uint32_t size = 0;
    std::copy_n(skin.bytes + format::kUnpackedSizeOffset, sizeof size, reinterpret_cast<std::uint8_t*>(&size));
    return size;
}

// What the engine's own decode does: a fresh buffer of the unpacked size, filled by the decoder.
bool Decode(const runtime::ByteBlock& skin) {
    const std::uint32_t size = UnpackedSize(skin);
    const std::unique_ptr<unsigned char[]> content(new unsigned char[size]);
    return DecodeRawLzmaExactly(skin.bytes + format::kLzmaPropertiesOffset, skin.bytes + format::kStoredHeaderSize,
                                skin.count - format::kStoredHeaderSize, content.get(), size) == 1;
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Work>
double MillisecondsOf(Work&& work) {
    const double start = probe::Now();
    work();
    return (probe::Now() - start) * 1000;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SkinH_EL.dll [RUNS]\n", argv[0]);
        return 2;
    }
    const std::string linux_path(argv[1]);
    const std::wstring library_path = driver::WindowsPath(std::wstring(linux_path.begin(), linux_path.end()));
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultRuns;

    // The real MainWindow; the skin is put on here.
    probe::InProcessProgram program;
    program.Open(app::kMainWindow);

    const probe::AttachRes attach = probe::InProcessProgram::LoadEngine(library_path);
    const auto measured = skin::FindSkin(kMeasuredSkin);
    const auto other = skin::FindSkin(kOtherSkin);
    if (!attach || !measured || !other) {
        std::fprintf(stderr, "no engine entry in %s, or no skin %d\n", argv[1], kMeasuredSkin);
        return 1;
    }
    const auto attach_skin = [&](const runtime::ByteBlock& skin) {
        attach(skin.bytes, static_cast<int>(skin.count), "", 0, 0, 0);
    };

    // Once each before measuring: the first calls pay for loading code and fonts.
    attach_skin(*measured);
    probe::PumpMessages();
    if (!Decode(*measured)) {
        std::fprintf(stderr, "skin %d does not decode\n", kMeasuredSkin);
        return 1;
    }

    std::vector<double> attach_times;
    std::vector<double> attach_and_paint_times;
    std::vector<double> decode_times;
    for (int run = 0; run < runs; ++run) {
        attach_skin(*other);
        probe::PumpMessages();
        const double call = MillisecondsOf([&] { attach_skin(*measured); });
        const double paint = MillisecondsOf(probe::PumpMessages);
        attach_times.push_back(call);
        attach_and_paint_times.push_back(call + paint);
        decode_times.push_back(MillisecondsOf([&] { Decode(*measured); }));
    }

    std::vector<double> all_skins_times;
    double unpacked_total = 0;
    for (skin::SkinNumber number = 1; number <= skin::kSkinCount; ++number) {
        unpacked_total += UnpackedSize(*skin::FindSkin(number));
    }
    for (int run = 0; run < std::max(3, runs / 3); ++run) {
        all_skins_times.push_back(MillisecondsOf([] {
            for (skin::SkinNumber number = 1; number <= skin::kSkinCount; ++number) Decode(*skin::FindSkin(number));
        }));
    }

    const double attach_median = Median(attach_times);
    const double decode_median = Median(decode_times);
    const double ratio = attach_median / decode_median;
    const double all_skins = Median(all_skins_times);
    std::printf("Skin engine in one process, on an open MainWindow: medians of %d alternating runs\n\n", runs);
    std::printf("| figure | engine | decode alone | ratio | target | met |\n");
    std::printf("|---|---|---|---|---|---|\n");
    std::printf("| SkinH_AttachRes, skin 13 (call) | %.2f ms | %.2f ms | %.3f | <= 1.3 | %s |\n", attach_median,
                decode_median, ratio, ratio <= 1.3 ? "yes" : "no");
    std::printf("| SkinH_AttachRes, skin 13, and the repaint it causes | %.2f ms | %.2f ms | %.3f | - | - |\n",
                Median(attach_and_paint_times), decode_median, Median(attach_and_paint_times) / decode_median);
    std::printf("| decode of all 33 skins (%.1f MiB unpacked) | - | %.2f ms | - | - | - |\n",
                unpacked_total / (1024.0 * 1024.0), all_skins);
    return 0;
}
