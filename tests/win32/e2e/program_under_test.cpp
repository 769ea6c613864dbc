/*
 * Sets up a private copy of the program for a test and carries out the steps that lead to its
 * MainWindow. Fresh makes the folders and copies the executable, and Start runs that copy from the
 * other folder. OpenMainWindow then clicks the launcher's button and uses the proxy's log to learn
 * when the page was requested. Log lines are compared only after an explicit default port has been
 * removed.
 */
#include "program_under_test.h"

#include <algorithm>

#include "driver/files.h"
#include "driver/session.h"
#include "driver/user_input.h"
#include "driver/windows_query.h"

namespace e2e {

Installation Installation::Fresh(const std::wstring& program_folder_name) {
    const std::wstring root = driver::FreshTestFolder();
    Installation installation{root + L"\\" + program_folder_name, root + L"\\elsewhere", L""};
    for (const std::wstring& folder : {installation.program_folder, installation.current_folder}) {
        // An existing folder also makes this fail, so a test cannot run on leftovers.
        if (!CreateDirectoryW(folder.c_str(), nullptr)) throw driver::DriverError("cannot make " + driver::Utf8(folder));
    }
    installation.executable = installation.program_folder + L"\\" + kExecutableName;
    driver::CopyInto(driver::WindowsPath(L"" ZORVANE_EXECUTABLE), installation.executable);
    return installation;
}

driver::Program Installation::Start(const std::vector<std::wstring>& arguments) const {
    return driver::Program::Start(executable, current_folder, arguments);
}

HWND LauncherButton(HWND launcher) { return driver::FindControl(launcher, kLoadHelperButton, L"Button"); }

HWND OpenMainWindow(const driver::Program& program, HWND launcher) {
    // Starts a new record before the click, so that a reopened MainWindow is judged by its own
    // request and not by an earlier one.
    const driver::RecordFile requests = driver::RecordFile::ProxyRequests();
    driver::ClickUntil(LauncherButton(launcher), [&] { return !program.Windows(kMainCaption).empty(); },
                       "MainWindow to open");
    const HWND main = program.WaitForWindow(kMainCaption);
    // Its browser control is up once it has asked for the game's page.
    driver::WaitOrThrow([&] { return GamePageRequests(requests.NewLines()) >= 1; },
                        std::string("MainWindow's request for ") + kGamePageAddress);
    return main;
}

HWND TabControlOf(HWND main_window) { return driver::FindControl(main_window, L"", L"SysTabControl32"); }

std::string WithoutDefaultPort(const std::string& address) {
    const std::size_t host = address.find("://");
    if (host == std::string::npos) return address;
    const std::size_t path = address.find('/', host + 3);
    const std::size_t port = address.rfind(":80", path);
    if (port == std::string::npos || port < host + 3 || port + 3 != std::min(path, address.size())) return address;
    return address.substr(0, port) + address.substr(port + 3);
}

int GamePageRequests(const std::vector<std::string>& proxy_lines) {
    const std::string request = std::string("GET ") + kGamePageAddress;
    // Whole lines are compared, so a longer address that merely begins with the page's is not
    // counted.
    return static_cast<int>(std::ranges::count_if(
        proxy_lines, [&](const std::string& line) { return WithoutDefaultPort(line) == request; }));
}

}  // namespace e2e
