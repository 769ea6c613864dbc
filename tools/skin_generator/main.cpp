// skin_generator: makes the 33 built-in skins.
//
//   skin_generator write <folder>    writes skin01.she ... skin33.she
//   skin_generator preview <folder>  writes skin01.ppm ... a mock window per skin
//                                    (ImageMagick: montage skin*.ppm -tile 6x all.png)
//   skin_generator search            prints skin_tunings.cpp: for each skin the
//                                    grain that brings it to its stored size
//
// `write` and `preview` build from the committed tunings and take a few
// seconds; `search` codes each skin some hundred times (about a minute on
// 16 cores).

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "skin_preview.h"
#include "skin_sizes.h"
#include "stored_skin.h"

namespace {

using namespace skin_generator;

std::string SkinPath(const std::string& folder, int number, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "/skin%02d.%s", number, extension);
    return folder + name;
}

int Write(const std::string& folder) {
    const auto skins = BuildAllStoredSkins();
    int faults = 0;
    for (int number = 1; number <= kSkinCount; ++number) {
        const auto& skin = skins[number - 1];
        if (skin.size() != kSkinSizes[number - 1].stored_bytes) {
            std::fprintf(stderr, "skin %d: %zu bytes instead of %u; run `search` again\n", number, skin.size(),
                         kSkinSizes[number - 1].stored_bytes);
            ++faults;
            continue;
        }
        std::ofstream file(SkinPath(folder, number, "she"), std::ios::binary);
        file.write(reinterpret_cast<const char*>(skin.data()), std::streamsize(skin.size()));
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", SkinPath(folder, number, "she").c_str());
            ++faults;
        }
    }
    return faults == 0 ? 0 : 1;
}

int Preview(const std::string& folder) {
    const auto skins = BuildAllStoredSkins();
    int faults = 0;
    for (int number = 1; number <= kSkinCount; ++number)
        if (!WritePreview(skins[number - 1], SkinPath(folder, number, "ppm"))) {
            std::fprintf(stderr, "skin %d: no preview\n", number);
            ++faults;
        }
    return faults == 0 ? 0 : 1;
}

int Search() {
    std::vector<Tuning> tunings(kSkinCount);
    std::vector<char> found(kSkinCount, 0);
    std::atomic<int> next{0};
    {
        std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
        for (auto& worker : workers)
            worker = std::jthread([&] {
                for (int index = next++; index < kSkinCount; index = next++) {
                    found[index] = SearchTuning(index + 1, tunings[index]);
                    std::fprintf(stderr, "skin %d: %s\n", index + 1, found[index] ? "fits" : "NO FIT");
                }
            });
    }
    std::printf(
        "// Written by `skin_generator search`; do not edit.\n"
        "#include \"skin_tunings.h\"\n\n"
        "namespace skin_generator {\n\n"
        "// {grain, seed, grainy pixels} per skin.\n"
        "const std::array<Tuning, kSkinCount> kTunings = {{\n");
    for (int index = 0; index < kSkinCount; ++index)
        std::printf("    {%u, %u, %u},  // skin %d\n", unsigned(tunings[index].grain), unsigned(tunings[index].seed),
                    unsigned(tunings[index].grainy_pixels), index + 1);
    std::printf("}};\n\n}  // namespace skin_generator\n");
    for (const char fits : found)
        if (!fits) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "write" && argc == 3) return Write(argv[2]);
    if (command == "preview" && argc == 3) return Preview(argv[2]);
    if (command == "search" && argc == 2) return Search();
    std::fprintf(stderr, "usage: skin_generator write <folder> | preview <folder> | search\n");
    return 2;
}
