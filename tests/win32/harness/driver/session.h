#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace driver {

// Paths. The test session's Wine prefix maps drive Z: to the Linux root, so
// every Linux path has a Windows name "Z:\..." and back.
std::wstring WindowsPath(const std::wstring& linux_path);
std::wstring LinuxPath(const std::wstring& windows_path);

// The session's folder (its Windows name), made by the harness script, which
// hands it to every test in the environment variable ZORVANE_WINE_STATE.
std::wstring SessionFolder();

// A Linux command run to its end. Wine starts Linux programs on request but
// gives nothing to wait on; tools/host_command.sh leaves the exit status in a
// file that this waits for.
struct HostResult {
    int status = -1;
    std::string out;
    std::string err;
};
HostResult RunHostCommand(const std::vector<std::wstring>& arguments);

// The stored DOS attributes of a file, as Wine keeps them in the extended
// attribute user.DOSATTRIB (for example "0x2"); empty when none is stored.
std::string StoredDosAttributes(const std::wstring& path);

// Saves the whole screen as NAME.png in the screenshot folder.
void SaveScreenshot(const std::wstring& name);

// The lines added to one of the session's record files after this object
// was made: the proxy's requests (proxy.log) or the addresses handed to the
// default browser (browser.log).
class RecordFile {
public:
    static RecordFile ProxyRequests();
    static RecordFile BrowserAddresses();

    std::vector<std::string> NewLines() const;

private:
    explicit RecordFile(std::wstring path);

    std::wstring path_;
    std::size_t start_;
};

}  // namespace driver
