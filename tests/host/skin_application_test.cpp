/*
 * Applies skins against the in-memory runtime and checks the resulting engine call: its arguments,
 * the bytes behind them and how long those bytes live. The fake copies the bytes during the call
 * and runs a hook inside it, so the heap block can be measured once while the engine would use it
 * and again after the return. Those measurements need AddressSanitizer; the other checks run in
 * every build.
 */
#include <gtest/gtest.h>

#include "fake_runtime.h"
#include "skin/skin_application.h"

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Fills the event context; the created handler reads only the services from it.
constexpr runtime::WindowInstance kSomeMainWindow{0x4242};

// The size of the live heap block that begins at `address`, 0 when none does.
// Only a build with AddressSanitizer can tell; elsewhere the checks are left out.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapIsVisible = true;
std::size_t LiveHeapBlockSize(std::uintptr_t address) {
    void* const block = reinterpret_cast<void*>(address);
    if (block == nullptr || __asan_address_is_poisoned(block)) return 0;  // freed memory is poisoned
    void* begin = nullptr;
    std::size_t size = 0;
    // Receives a variable's name for stack and global addresses; a heap block has none, so one
    // byte is enough.
    char name[1];
    const char* kind = __asan_locate_address(block, name, sizeof name, &begin, &size);
    // An address inside a block does not count: 8 bytes past its start gives 0, just as a freed
    // block does.
    return std::strcmp(kind, "heap") == 0 && begin == block ? size : 0;
}
#else
// Without the sanitizer the size below is 0 for live and freed blocks alike, so tests must check
// this flag before relying on it.
constexpr bool kHeapIsVisible = false;
std::size_t LiveHeapBlockSize(std::uintptr_t) { return 0; }
#endif

std::vector<std::uint8_t> Bytes(runtime::ByteBlock block) { return {block.bytes, block.bytes + block.count}; }

// Checks what every call hands the engine besides the skin: the library and
// entry names, an empty text (never null), three zeros, and the library's file
// already in the program's folder.
void ExpectTheAttachCall(const fake::EntryCall& call) {
    // The names are spelled out here, so a change to the module's constants fails this check.
    EXPECT_EQ(call.library, u"SkinH_EL.dll");
    EXPECT_EQ(call.entry, "SkinH_AttachRes");
    // Needed beside the text check: the fake leaves `text` empty for a null argument too, so
    // comparing the text alone would let null pass.
    EXPECT_NE(call.arguments[2], 0u);
    EXPECT_EQ(call.text, "");
    EXPECT_EQ(call.arguments[3], 0u);
    EXPECT_EQ(call.arguments[4], 0u);
    EXPECT_EQ(call.arguments[5], 0u);
    EXPECT_TRUE(call.library_file_present) << "the library's file is ensured before the call";
}

TEST(SkinApplication, TheEngineGetsALiveCopyOfTheSkinThatIsFreedWhenItReturns) {
    // The counts are the stored sizes and must change with the skin data. Skins 1 and 33 cover
    // both ends of the bounds table.
    const struct {
        skin::SkinNumber number;
        std::uint32_t count;
    } rows[] = {{13, 26370}, {1, 15574}, {33, 20275}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        fake::FakeRuntime fake;
        // Stays 0 if the hook never runs, which fails the size check in a sanitizer build.
        std::size_t block_size_during_call = 0;
        fake.during_call = [&](const runtime::EntryArguments& arguments) {
            block_size_during_call = LiveHeapBlockSize(arguments[0]);
        };
        skin::ApplySkin(fake.services(), row.number);

        ASSERT_EQ(fake.entry_calls.size(), 1u);
        const fake::EntryCall& call = fake.entry_calls[0];
        ExpectTheAttachCall(call);
        const runtime::ByteBlock stored = *skin::FindSkin(row.number);
        EXPECT_EQ(call.arguments[1], row.count);
        EXPECT_EQ(call.block, Bytes(stored));
        // Equal bytes at a different address show that a copy was passed.
        EXPECT_NE(call.arguments[0], reinterpret_cast<std::uintptr_t>(stored.bytes)) << "the built-in skin itself";
        if (kHeapIsVisible) {
            EXPECT_EQ(block_size_during_call, row.count) << "not a heap copy of its own";
            // The address is only looked up, never read through. AddressSanitizer holds freed
            // memory back from reuse for a while, so the old block still shows as freed.
            EXPECT_EQ(LiveHeapBlockSize(call.arguments[0]), 0u) << "the copy outlived the call";
        }
    }
}

TEST(SkinApplication, ANumberThatNamesNoSkinStillEnsuresTheLibraryAndCallsWithNullAndZero) {
    // 0 and 34 lie just outside the valid range of 1 to 33; -1 covers negative numbers.
    for (const skin::SkinNumber number : {0, 34, -1}) {
        SCOPED_TRACE(number);
        fake::FakeRuntime fake;
        skin::ApplySkin(fake.services(), number);
        ASSERT_EQ(fake.entry_calls.size(), 1u);
        ExpectTheAttachCall(fake.entry_calls[0]);
        EXPECT_EQ(fake.entry_calls[0].arguments[0], 0u);
        EXPECT_EQ(fake.entry_calls[0].arguments[1], 0u);
    }
}

TEST(SkinApplication, EachCreationOfTheMainWindowAppliesSkinThirteenAfreshWritingTheLibraryOnce) {
    fake::FakeRuntime fake;
    const auto services = fake.services();
    skin::OnMainWindowCreated({services, kSomeMainWindow});
    // The first creation logs five file operations: exists, create, write, attributes and move.
    // The second finds the file in place and adds a single exists.
    const auto calls_of_first_creation = fake.file_calls.size();
    skin::OnMainWindowCreated({services, kSomeMainWindow});

    ASSERT_EQ(fake.entry_calls.size(), 2u);
    for (const auto& call : fake.entry_calls) {
        ExpectTheAttachCall(call);
        EXPECT_EQ(call.arguments[1], 26370u);
        EXPECT_EQ(call.block, Bytes(*skin::FindSkin(13)));
    }
    const std::vector<std::u16string> second(fake.file_calls.begin() + calls_of_first_creation, fake.file_calls.end());
    EXPECT_EQ(second, (std::vector<std::u16string>{u"exists " + fake.program_folder + u"\\SkinH_EL.dll"}));
    EXPECT_TRUE(fake.loads.empty());
}

}  // namespace
