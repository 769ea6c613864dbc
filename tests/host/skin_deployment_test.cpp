/*
 * Runs EnsureSkinEngineFile against a fake runtime that keeps files in memory and records the file
 * calls, so the tests can check the outcome and the order of steps. A missing library is written
 * under a temporary name, hidden, and then moved to its real name, while an existing entry is only
 * tested for. Further tests make single steps fail, vary the program folder and leave it empty.
 */
#include <gtest/gtest.h>

#include "fake_runtime.h"
#include "skin/skin_deployment.h"
#include "skin/skin_engine_image.h"

namespace {

// Compared for equality, not as a bit test, so an extra attribute such as archive (0x20) next to
// hidden fails.
constexpr std::uint32_t kHiddenAlone = 0x2;

std::vector<std::uint8_t> ImageBytes() {
    const runtime::ByteBlock image = skin::SkinEngineImage();
    return {image.bytes, image.bytes + image.count};
}

std::u16string LibraryPath(const fake::FakeRuntime& fake) { return fake.program_folder + u"\\SkinH_EL.dll"; }

// The folder holds the library, byte for byte the image, hidden alone, and nothing else.
void ExpectOnlyTheHiddenLibrary(const fake::FakeRuntime& fake) {
    // Catches a leftover temporary file, which looking up the library alone would miss.
    ASSERT_EQ(fake.files.size(), 1u);
    const auto file = fake.files.find(LibraryPath(fake));
    ASSERT_NE(file, fake.files.end());
    EXPECT_EQ(file->second.bytes, ImageBytes());
    EXPECT_EQ(file->second.attributes, kHiddenAlone);
}

TEST(SkinEngineDeployment, WritesTheMissingLibraryCompleteAndHiddenBeforeItGetsItsName) {
    fake::FakeRuntime fake;
    skin::EnsureSkinEngineFile(fake);

    ExpectOnlyTheHiddenLibrary(fake);
    const std::u16string temporary = fake.program_folder + u"\\~tmpa";  // the fake's first fresh name
    // The order is the point: content and attributes are complete before the move, so the
    // library's name never belongs to a partial or visible file.
    EXPECT_EQ(fake.file_calls, (std::vector<std::u16string>{
                                   u"exists " + LibraryPath(fake),
                                   u"create " + fake.program_folder,
                                   u"write " + temporary,
                                   u"attributes " + temporary,
                                   u"move " + temporary + u" " + LibraryPath(fake),
                               }));
}

TEST(SkinEngineDeployment, AnEntryOfThatNameIsOnlyTestedForWhateverItIs) {
    // The second field is the attribute value: 0x1 read-only, 0x20 archive, 0x10 folder. Not even
    // an empty file or a folder under the library's name is replaced.
    const struct {
        const char* what;
        fake::File entry;
    } rows[] = {
        {"empty visible file", {{}, 0x0}},
        {"another version, read-only", {{'M', 'Z', 1, 2, 3}, 0x1}},
        {"the same image, archive", {ImageBytes(), 0x20}},
        {"a folder", {{}, 0x10}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fake::FakeRuntime fake;
        fake.files[LibraryPath(fake)] = row.entry;
        const auto before = fake.files;

        skin::EnsureSkinEngineFile(fake);
        skin::EnsureSkinEngineFile(fake);

        // Two calls must leave exactly two existence tests, so neither the first nor the repeated
        // one may write.
        EXPECT_EQ(fake.file_calls, (std::vector<std::u16string>(2, u"exists " + LibraryPath(fake))));
        ASSERT_EQ(fake.files.size(), 1u);
        EXPECT_EQ(fake.files.at(LibraryPath(fake)).bytes, before.at(LibraryPath(fake)).bytes);
        EXPECT_EQ(fake.files.at(LibraryPath(fake)).attributes, row.entry.attributes);
    }
}

TEST(SkinEngineDeployment, ACallAfterASuccessfulWriteOnlyTests) {
    fake::FakeRuntime fake;
    skin::EnsureSkinEngineFile(fake);
    // Drops the calls of the first write, so the comparison below sees only the second call.
    fake.file_calls.clear();

    skin::EnsureSkinEngineFile(fake);
    EXPECT_EQ(fake.file_calls, (std::vector<std::u16string>{u"exists " + LibraryPath(fake)}));
    ExpectOnlyTheHiddenLibrary(fake);
}

TEST(SkinEngineDeployment, AFailedStepLeavesNothingAndTheNextCallTriesAgain) {
    // A failing write leaves half a file behind under its temporary name.
    for (const std::u16string step : {u"create", u"write", u"attributes", u"move"}) {
        SCOPED_TRACE(testing::PrintToString(step));
        fake::FakeRuntime fake;
        fake.failing_operations = {step};
        skin::EnsureSkinEngineFile(fake);
        EXPECT_TRUE(fake.files.empty()) << "neither the library's name nor a temporary file is left";

        // Keeps the same fake, so the retry starts from exactly what the failure left behind.
        fake.failing_operations.clear();
        skin::EnsureSkinEngineFile(fake);
        ExpectOnlyTheHiddenLibrary(fake);
    }
}

TEST(SkinEngineDeployment, WorksInTheProgramsFolderWhateverItsName) {
    for (const std::u16string folder : {u"C:\\Games\\Zorvane", u"D:\\Игры\\게임 🎮", u"\\\\server\\share\\辅助"}) {
        SCOPED_TRACE(testing::PrintToString(folder));
        fake::FakeRuntime fake;
        fake.program_folder = folder;
        skin::EnsureSkinEngineFile(fake);
        ExpectOnlyTheHiddenLibrary(fake);
        for (const auto& call : fake.file_calls) {
            // A recorded call is a verb, a space and a path, so the leading space ties the folder
            // to the start of a path. For a move, one matching path is enough.
            EXPECT_NE(call.find(u" " + folder), std::u16string::npos) << "outside the program's folder";
        }
    }
}

TEST(SkinEngineDeployment, WithoutTheProgramsFolderNothingIsTouched) {
    fake::FakeRuntime fake;
    // An empty folder means no call at all, not even the existence test.
    fake.program_folder.clear();
    skin::EnsureSkinEngineFile(fake);
    EXPECT_TRUE(fake.file_calls.empty()) << "a bare \\SkinH_EL.dll would name the current drive's root";
}

}  // namespace
