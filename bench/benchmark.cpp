// Measures the program against the bare Win32 baseline, side by side in one
// run: alternating runs, each in a fresh process started from a fresh folder
// (so every main window is a first run that writes the skin library), and
// prints the medians and their ratios as a table.
//
//   zorvane_bench PROGRAM.exe BASELINE.exe [RUNS]

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/process_probe.h"
#include "driver/files.h"
#include "driver/program.h"
#include "driver/session.h"
#include "driver/wait.h"
#include "driver/windows_query.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kTimeout = 60s;
constexpr int kDefaultRuns = 10;
constexpr wchar_t kLauncherCaption[] = L"Tavric辅助启动器";
constexpr wchar_t kLoadButtonCaption[] = L"加载辅助";
constexpr wchar_t kMainCaption[] = L"Zorvane3";
constexpr wchar_t kSkinLibrary[] = L"SkinH_EL.dll";
// The baseline's main window opens one tutorial-sized window per message.
constexpr UINT kBaselineOpenTutorial = WM_APP + 1;
constexpr int kTutorialCount = 5;
constexpr const wchar_t* kTutorialButtons[kTutorialCount] = {L"修改经验", L"修改金币", L"改充值礼包", L"改攻击",
                                                               L"改翻牌武器"};
constexpr const wchar_t* kTutorialCaptions[kTutorialCount] = {L"修改经验教程", L"修改金币方法", L"改充值礼包",
                                                                L"改攻击", L"改武器翻牌"};
constexpr wchar_t kBaselineTutorialCaption[] = L"教程";
constexpr double kSkin13UnpackedBytes = 275540;
constexpr double kMiB = 1024.0 * 1024.0;

struct Subject {
    std::wstring executable;
    bool is_program;
};

struct MainWindowRun {
    double seconds = 0;
    probe::Resources resources;
};

// The one visible window of the program with this caption, once it is shown and painted.
bool ShownAndPainted(const driver::Program& program, const wchar_t* caption, HWND* found = nullptr) {
    const std::vector<HWND> windows = program.Windows(caption);
    if (windows.size() != 1) return false;
    if (found) *found = windows.front();
    return probe::IsShownAndPainted(windows.front());
}

// A copy of the executable in a fresh folder of the session, so that nothing
// one run leaves behind (the skin library) is there for the next.
struct FreshCopy {
    std::wstring folder = driver::FreshTestFolder();
    std::wstring executable;
    explicit FreshCopy(const std::wstring& original)
        : executable(folder + original.substr(original.find_last_of(L'\\'))) {
        driver::CopyInto(original, executable);
    }
};

std::optional<double> MeasureStart(const Subject& subject) {
    const FreshCopy copy(subject.executable);
    const double start = probe::Now();
    const driver::Program program = driver::Program::Start(copy.executable, copy.folder);
    if (!probe::WaitFor([&] { return ShownAndPainted(program, kLauncherCaption); }, kTimeout)) return std::nullopt;
    return probe::Now() - start;
}

bool OpenProgramTutorials(const driver::Program& program, HWND main_window) {
    probe::PostTabClick(driver::FindControl(main_window, L"", WC_TABCONTROLW), 1);
    for (const wchar_t* caption : kTutorialButtons) {
        HWND button = driver::FindControl(main_window, caption, L"Button");
        if (!probe::WaitFor([&] { return IsWindowVisible(button) != FALSE; }, kTimeout)) return false;
        probe::PostClick(button);
    }
    return probe::WaitFor(
        [&] {
            return std::ranges::all_of(kTutorialCaptions,
                                       [&](const wchar_t* caption) { return ShownAndPainted(program, caption); });
        },
        kTimeout);
}

bool OpenBaselineTutorials(const driver::Program& program, HWND main_window) {
    for (int index = 0; index < kTutorialCount; ++index) PostMessageW(main_window, kBaselineOpenTutorial, 0, 0);
    return probe::WaitFor(
        [&] {
            const std::vector<HWND> tutorials = program.Windows(kBaselineTutorialCaption);
            return tutorials.size() == kTutorialCount && std::ranges::all_of(tutorials, probe::IsShownAndPainted);
        },
        kTimeout);
}

// From the click on the launcher's button until the main window is shown,
// painted and (for the program) skinned; then, with all five tutorials open,
// what the process holds.
std::optional<MainWindowRun> MeasureMainWindow(const Subject& subject) {
    const FreshCopy copy(subject.executable);
    const driver::Program program = driver::Program::Start(copy.executable, copy.folder);
    HWND launcher = nullptr;
    if (!probe::WaitFor([&] { return ShownAndPainted(program, kLauncherCaption, &launcher); }, kTimeout)) {
        return std::nullopt;
    }
    HWND button = driver::FindControl(launcher, kLoadButtonCaption, L"Button");
    MainWindowRun run;
    const double start = probe::Now();
    probe::PostClick(button);
    HWND main_window = nullptr;
    // The program loads the skin library at its one engine call, while the
    // main window's creation is handled: once the window's thread answers
    // again with the library loaded, the skin is on. The module list, slow
    // to read, is read only once the window is painted, and the time is
    // taken before it is read.
    double painted_at = 0;
    const bool shown = probe::WaitFor(
        [&] {
            if (!ShownAndPainted(program, kMainCaption, &main_window)) return false;
            painted_at = probe::Now();
            return !subject.is_program || probe::HasModule(program.handle(), kSkinLibrary);
        },
        kTimeout);
    if (!shown) return std::nullopt;
    run.seconds = painted_at - start;
    const bool tutorials = subject.is_program ? OpenProgramTutorials(program, main_window)
                                              : OpenBaselineTutorials(program, main_window);
    if (!tutorials) return std::nullopt;
    run.resources = probe::Measure(program.handle());
    return run;
}

// A run that the driver could not carry out counts as failed, not as a figure.
template <typename Measurement>
auto Attempt(Measurement measurement, const Subject& subject) -> decltype(measurement(subject)) {
    try {
        return measurement(subject);
    } catch (const driver::DriverError& error) {
        std::fprintf(stderr, "run failed: %s\n", error.what());
        return std::nullopt;
    }
}

double Median(std::vector<double> values) {
    if (values.empty()) return NAN;
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Samples {
    std::vector<double> program;
    std::vector<double> baseline;
    std::vector<double>& of(const Subject& subject) { return subject.is_program ? program : baseline; }
};

void Row(const char* figure, double program, double baseline, const char* unit, double ratio, const char* target,
         bool met) {
    std::printf("| %s | %.1f %s | %.1f %s | %.3f | %s | %s |\n", figure, program, unit, baseline, unit, ratio, target,
                met ? "yes" : "no");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM.exe BASELINE.exe [RUNS]\n", argv[0]);
        return 2;
    }
    const auto windows_path = [](const char* linux_path) {
        const std::string path(linux_path);
        return driver::WindowsPath(std::wstring(path.begin(), path.end()));
    };
    const Subject program{windows_path(argv[1]), true};
    const Subject baseline{windows_path(argv[2]), false};
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : kDefaultRuns;

    Samples start;
    Samples main_window;
    Samples working_set;
    Samples gdi;
    Samples user;
    int failures = 0;
    for (int run = 0; run < runs; ++run) {
        // Alternate which goes first, so that neither always finds the other's caches warm.
        const Subject* order[2] = {&program, &baseline};
        if (run % 2) std::swap(order[0], order[1]);
        for (const Subject* subject : order) {
            if (const auto seconds = Attempt(MeasureStart, *subject)) {
                start.of(*subject).push_back(*seconds * 1000);
            } else {
                ++failures;
            }
        }
        for (const Subject* subject : order) {
            if (const auto measured = Attempt(MeasureMainWindow, *subject)) {
                main_window.of(*subject).push_back(measured->seconds * 1000);
                working_set.of(*subject).push_back(static_cast<double>(measured->resources.peak_working_set));
                gdi.of(*subject).push_back(measured->resources.gdi_objects);
                user.of(*subject).push_back(measured->resources.user_objects);
            } else {
                ++failures;
            }
        }
        std::fprintf(stderr, "run %d of %d done\n", run + 1, runs);
    }

    const double start_ratio = Median(start.program) / Median(start.baseline);
    const double main_ratio = Median(main_window.program) / Median(main_window.baseline);
    const double allowed_set = Median(working_set.baseline) + kSkin13UnpackedBytes + 2 * kMiB;
    std::printf("Program against the bare Win32 baseline: medians of %d alternating runs each (%d failed)\n\n", runs,
                failures);
    std::printf("| figure | program | baseline | ratio | target | met |\n");
    std::printf("|---|---|---|---|---|---|\n");
    Row("start: launcher shown and painted", Median(start.program), Median(start.baseline), "ms", start_ratio,
        "<= 1.05", start_ratio <= 1.05);
    Row("main window: click to shown, painted, skinned", Median(main_window.program), Median(main_window.baseline),
        "ms", main_ratio, "<= 1.10", main_ratio <= 1.10);
    Row("peak working set, main window + 5 tutorials", Median(working_set.program) / kMiB,
        Median(working_set.baseline) / kMiB, "MiB", Median(working_set.program) / Median(working_set.baseline),
        "<= baseline + 2.26 MiB", Median(working_set.program) <= allowed_set);
    std::printf("| GDI objects, same moment | %.0f | %.0f | %+.0f | - | - |\n", Median(gdi.program),
                Median(gdi.baseline), Median(gdi.program) - Median(gdi.baseline));
    std::printf("| USER objects (windows), same moment | %.0f | %.0f | %+.0f | - | - |\n", Median(user.program),
                Median(user.baseline), Median(user.program) - Median(user.baseline));
    return failures == 0 ? 0 : 1;
}
