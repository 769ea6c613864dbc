// The driver and the Wine session checked against a small program of our
// own, so that a fault in them shows here and not as a puzzling failure of
// the end-to-end tests.

#include <windows.h>

#include <shellapi.h>
#include <wininet.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "driver/files.h"
#include "driver/program.h"
#include "driver/session.h"
#include "driver/tab_control.h"
#include "driver/user_input.h"
#include "driver/wait.h"
#include "driver/windows_query.h"

namespace {

using namespace driver;

// The wide literal in front joins with the macro's string literal at compile time and makes the
// whole of it wide.
const std::wstring kSampleApp = WindowsPath(L"" HARNESS_SAMPLE_APP);

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::ranges::find(lines, line) != lines.end();
}

TEST(Driving, FindsWindowsAndClicksButtons) {
    const Program program = Program::Start(kSampleApp, FreshTestFolder());
    const HWND main = program.WaitForWindow(L"Harness sample");
    // The sample asks CreateWindowExW for exactly these numbers, which include frame and caption,
    // so a driver that measured the client area would report a smaller size.
    EXPECT_EQ(OuterBox(main), (Box{50, 50, 300, 200}));
    const HWND open = FindControl(main, L"Open", L"Button");
    // Zero offsets show that the position is counted from the client area; counted from the
    // window's outer corner, it would include the frame and caption.
    EXPECT_EQ(BoxInClientArea(open), (Box{0, 0, 100, 30}));

    Click(open);
    const HWND second = program.WaitForWindow(L"Second window");
    // The main window spans x from 50 to 350 and the second one starts at 400, so the button is
    // still uncovered. This click opens another window with the same caption, which is why the
    // next check counts windows.
    Click(open);
    EXPECT_TRUE(WaitUntil([&] { return program.Windows(L"Second window").size() == 2; }, "a second such window"));
    EXPECT_TRUE(IsWindow(second));
}

TEST(Driving, ReadsTabItemsOfAnotherProcessAndChoosesThemByClicking) {
    const Program program = Program::Start(kSampleApp, FreshTestFolder());
    const HWND main = program.WaitForWindow(L"Harness sample");
    const HWND tabs = FindControl(main, L"", L"SysTabControl32");
    EXPECT_EQ(TabCaptions(tabs), (std::vector<std::wstring>{L"One", L"Two"}));
    const RECT first = TabItemRect(tabs, 0);
    const RECT second = TabItemRect(tabs, 1);
    EXPECT_LT(first.right, second.right);
    EXPECT_GT(first.bottom, first.top);

    // The second page's button is still hidden here, but the search covers hidden children too.
    // Both handles stay valid, because the sample shows and hides its buttons without recreating
    // them.
    const HWND first_page = FindControl(main, L"First page");
    const HWND second_page = FindControl(main, L"Second page");
    ChooseTab(tabs, 1);
    // The sample hides and shows the two buttons in separate calls, so a poll can fall between
    // them; both conditions must hold in the same check.
    EXPECT_TRUE(WaitUntil([&] { return Shown(second_page) && !Shown(first_page); }, "the second page"));
    ChooseTab(tabs, 0);
    EXPECT_TRUE(WaitUntil([&] { return Shown(first_page) && !Shown(second_page); }, "the first page"));
}

TEST(Driving, ClosingLikeTheUserEndsTheProgramWithItsExitCode) {
    const Program program = Program::Start(kSampleApp, FreshTestFolder());
    CloseLikeUser(program.WaitForWindow(L"Harness sample"));
    // The sample quits with 3, a code that an ordinary successful end, with 0, cannot be mistaken
    // for.
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(3));
}

TEST(Session, RunsLinuxCommandsWithTheirArgumentsAndStatus) {
    struct Case {
        std::vector<std::wstring> command;
        int status;
        std::string out;
    };
    // The bar in the format shows where arguments end: were "two words" split, printf would use
    // the format again and print a second bar. The other cases cover backslashes and quotes, which
    // Windows command lines escape in their own way, and a status other than 0.
    const Case cases[] = {
        {{L"printf", L"%s|%s", L"Привет_한국", L"two words"}, 0, "Привет_한국|two words"},
        {{L"printf", L"%s", L"back\\slash \"quoted\""}, 0, "back\\slash \"quoted\""},
        {{L"sh", L"-c", L"exit 7"}, 7, ""},
    };
    for (const Case& test : cases) {
        const HostResult result = RunHostCommand(test.command);
        EXPECT_EQ(result.status, test.status) << Utf8(test.command.back()) << ": " << result.err;
        EXPECT_EQ(result.out, test.out);
    }
}

// Wine keeps the attributes it reports in an extended attribute; the
// deployment tests read that stored value, so it must say what was set.
TEST(Session, ReadsTheStoredDosAttributes) {
    const std::wstring folder = FreshTestFolder();
    const std::wstring hidden = folder + L"\\hidden.bin";
    const std::wstring plain = folder + L"\\plain.bin";
    WriteBytes(hidden, "x");
    WriteBytes(plain, "x");
    ASSERT_TRUE(SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
    // FILE_ATTRIBUTE_HIDDEN is 0x2, and SetFileAttributesW replaces the whole set, so no other
    // bit, such as the archive bit, may appear in the stored value.
    EXPECT_EQ(StoredDosAttributes(hidden), "0x2");
    EXPECT_EQ(GetFileAttributesW(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN);
    // The untouched file shows that the reader does not give the same answer for every file.
    EXPECT_NE(StoredDosAttributes(plain), "0x2");
}

TEST(Session, TheDefaultBrowserRecordsTheAddressItIsGiven) {
    // Taken before the address is opened, so that the new lines are those this test causes.
    // NewLines is called again after the wait and must still return the line the wait saw.
    const RecordFile addresses = RecordFile::BrowserAddresses();
    ShellExecuteW(nullptr, L"open", L"http://harness.example/page.php", nullptr, nullptr, SW_SHOWNORMAL);
    EXPECT_TRUE(WaitUntil([&] { return !addresses.NewLines().empty(); }, "the browser's record"));
    const std::vector<std::string> lines = addresses.NewLines();
    ASSERT_EQ(lines.size(), 1u);
    // Port 80 is the default for http, so both spellings name the same page.
    EXPECT_TRUE(lines[0] == "http://harness.example/page.php" || lines[0] == "http://harness.example:80/page.php")
        << lines[0];
}

TEST(Session, TheProxyRecordsRequestsMadeWithTheSystemSettings) {
    const RecordFile requests = RecordFile::ProxyRequests();
    // PRECONFIG takes the proxy from the system settings; naming one here would leave those
    // settings untested.
    HINTERNET session = InternetOpenW(L"harness", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    ASSERT_NE(session, nullptr);
    // Without the reload flag a cached copy could answer, and the proxy would see no request.
    HINTERNET page = InternetOpenUrlW(session, L"http://harness.example/probe.htm", nullptr, 0,
                                      INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    char body[256];
    DWORD read = 0;
    // InternetReadFile also succeeds with 0 bytes at the end of the data, so a count above 0 is
    // needed to prove that a body arrived.
    const bool got_page = page && InternetReadFile(page, body, sizeof body, &read) && read > 0;
    if (page) InternetCloseHandle(page);
    InternetCloseHandle(session);
    EXPECT_TRUE(got_page);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const auto lines = requests.NewLines();
            return Contains(lines, "GET http://harness.example/probe.htm") ||
                   Contains(lines, "GET http://harness.example:80/probe.htm");
        },
        "the proxy's record of the request"));
}

}  // namespace
