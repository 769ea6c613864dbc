// Endurance of the skin engine in this process: attached again and again on
// the real MainWindow and a tutorial window, alternating skins. Each attach
// must replace the skin, not stack it, and release what the old one held.

#include <gtest/gtest.h>

#include <string>

#include "app/windows.h"
#include "bench/in_process_program.h"
#include "bench/process_probe.h"
#include "driver/session.h"
#include "skin/skin_catalogue.h"

namespace {

constexpr int kAttaches = 100;
// The program's skin, and the one with the largest content (1,028,620 bytes unpacked).
constexpr skin::SkinNumber kProgramSkin = 13;
constexpr skin::SkinNumber kLargestSkin = 22;
// Measured under Wine 8: 100 attaches left no private bytes behind. Keeping
// each replaced skin's decoded content would leave about 64 MiB, keeping
// each handed-in copy of its bytes about 3 MiB.
constexpr std::size_t kGrowthBound = 1u << 20;

TEST(EngineSoak, ReattachedManyTimesWithAlternatingSkinsDoesNotGrow) {
    // The real windows; the test attaches the skins itself.
    probe::InProcessProgram program;
    program.Open(app::kMainWindow);
    program.Open(app::kAttackTutorialWindow);

    const probe::AttachRes attach = probe::InProcessProgram::LoadEngine(driver::WindowsPath(L"" ZORVANE_SKIN_ENGINE));
    ASSERT_NE(attach, nullptr);
    const auto attach_skin = [&](skin::SkinNumber number) {
        const runtime::ByteBlock skin = *skin::FindSkin(number);
        attach(skin.bytes, static_cast<int>(skin.count), "", 0, 0, 0);
        probe::PumpMessages();
    };

    attach_skin(kLargestSkin);
    attach_skin(kProgramSkin);
    const probe::Resources before = probe::Measure(GetCurrentProcess());
    for (int round = 0; round < kAttaches; ++round) attach_skin(round % 2 ? kProgramSkin : kLargestSkin);
    const probe::Resources after = probe::Measure(GetCurrentProcess());

    EXPECT_EQ(after.gdi_objects, before.gdi_objects);
    EXPECT_EQ(after.user_objects, before.user_objects);
    const std::size_t growth = after.private_bytes > before.private_bytes ? after.private_bytes - before.private_bytes : 0;
    EXPECT_LE(growth, kGrowthBound);
}

}  // namespace
