/*
 * Runs the program's entry function and the click handlers against the in-memory runtime and
 * checks which service requests come out and which stay away. Each test builds its own fake,
 * passes its services in, directly or inside an event context, and then reads the fake's records.
 * Handlers are called as plain functions with made-up window values, so no window has to exist.
 */
#include <gtest/gtest.h>

#include "app/addresses.h"
#include "app/handlers.h"
#include "app/windows.h"
#include "fake_runtime.h"
#include "platform/runtime/program_entry.h"

namespace {

// An arbitrary value; the refresh test needs it to differ from 0x5678.
constexpr runtime::WindowInstance kSomeMainWindow{0x1234};

TEST(StartUp, LoadsTheLauncherRunsTheLoopAndExitsWithZero) {
    fake::FakeRuntime fake;
    EXPECT_EQ(runtime::ProgramMain(fake.services()), 0);
    // Stops the test here when the count is wrong, since the lines below index the first entry.
    ASSERT_EQ(fake.loads.size(), 1u);
    EXPECT_EQ(fake.loads[0].window, &app::kLauncherWindow);
    EXPECT_FALSE(fake.loads[0].modal);
    EXPECT_EQ(fake.message_loops, 1);
    EXPECT_TRUE(fake.file_calls.empty()) << "start-up touches no file";
    EXPECT_TRUE(fake.entry_calls.empty()) << "start-up applies no skin";
}

TEST(Handlers, EveryClickLoadsItsWindowOnceWithoutModality) {
    const struct {
        runtime::Handler handler;
        const runtime::WindowDescription* window;
    } rows[] = {
        {app::OnLoadHelperClicked, &app::kMainWindow},
        {app::OnExperienceTutorialClicked, &app::kExperienceTutorialWindow},
        {app::OnGoldTutorialClicked, &app::kGoldTutorialWindow},
        {app::OnGiftPackTutorialClicked, &app::kGiftPackTutorialWindow},
        {app::OnAttackTutorialClicked, &app::kAttackTutorialWindow},
        {app::OnWeaponFlipTutorialClicked, &app::kWeaponFlipTutorialWindow},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window->caption);
        // A new fake for each row, so the two loads counted below are that row's own.
        fake::FakeRuntime fake;
        // Named, so that the services outlive the context built from them and serve both clicks.
        const auto services = fake.services();
        const runtime::EventContext click{services, kSomeMainWindow};
        row.handler(click);
        row.handler(click);  // no memory of the first click
        ASSERT_EQ(fake.loads.size(), 2u);
        for (const auto& load : fake.loads) {
            EXPECT_EQ(load.window, row.window);
            EXPECT_FALSE(load.modal);
        }
        // Loading a window must be the click's whole effect, so the other records have to stay
        // empty.
        EXPECT_TRUE(fake.browser_commands.empty());
        EXPECT_TRUE(fake.opened_addresses.empty());
    }
}

TEST(Handlers, ForumHandsTheAddressToTheDefaultBrowserOncePerClick) {
    fake::FakeRuntime fake;
    const auto services = fake.services();
    app::OnForumClicked({services, kSomeMainWindow});
    app::OnForumClicked({services, kSomeMainWindow});
    EXPECT_EQ(fake.opened_addresses, (std::vector<std::string>{app::kForumAddress, app::kForumAddress}));
    EXPECT_TRUE(fake.loads.empty());
}

TEST(Handlers, RefreshAsksTheBrowserOfItsOwnWindowToReload) {
    fake::FakeRuntime fake;
    const auto services = fake.services();
    app::OnRefreshGameClicked({services, kSomeMainWindow});
    app::OnRefreshGameClicked({services, runtime::WindowInstance{0x5678}});
    ASSERT_EQ(fake.browser_commands.size(), 2u);
    // The target window has to follow the event context: two clicks from different windows give
    // two different targets, in click order.
    EXPECT_EQ(fake.browser_commands[0].window, kSomeMainWindow);
    EXPECT_EQ(fake.browser_commands[1].window, runtime::WindowInstance{0x5678});
    for (const auto& command : fake.browser_commands) {
        // The control is found by name, so this text must match the browser control's name
        // exactly.
        EXPECT_EQ(command.control, "超文本浏览框1");
        EXPECT_EQ(command.command, 4);
    }
}

}  // namespace
