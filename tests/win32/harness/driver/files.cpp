/*
 * Gives the tests plain file operations over the Win32 API and a folder of their own to work in.
 * ReadBytes, WriteBytes, CopyInto and FreshTestFolder throw DriverError on failure, while
 * FileExists, ReadBytesIfPresent and FolderEntries report an absent file or folder through their
 * result. FreshTestFolder builds its path on SessionFolder, so it works only inside a test
 * session.
 */
#include "driver/files.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include <gtest/gtest.h>

#include "driver/handles.h"
#include "driver/session.h"
#include "driver/wait.h"

namespace driver {

namespace {

// Gives each byte the wide character of the same value, which is exact for ASCII names. The step
// through unsigned char keeps bytes from 0x80 up from being sign-extended.
std::wstring Widen(const char* text) {
    std::wstring wide;
    for (; *text; ++text) wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    return wide;
}

void MakeFolder(const std::wstring& folder) {
    // An existing folder counts as success, so calls can share the work folder. CreateDirectoryW
    // makes just the last component, so parents must be made first.
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        throw DriverError("cannot make the folder " + Utf8(folder));
}

}  // namespace

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::optional<std::string> ReadBytesIfPresent(const std::wstring& path) {
    // Shared for writing too: the record files are read while their writers append.
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    DWORD read = 0;
    while (ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
    return bytes;
}

std::string ReadBytes(const std::wstring& path) {
    std::optional<std::string> bytes = ReadBytesIfPresent(path);
    if (!bytes) throw DriverError("cannot read " + Utf8(path));
    return *std::move(bytes);
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    // Share mode 0 makes the open fail while another handle to the file is open; CREATE_ALWAYS
    // discards the old content.
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    if (!file || !WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        throw DriverError("cannot write " + Utf8(path));
}

std::vector<std::wstring> FolderEntries(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    // A folder that cannot be searched gives the same empty list as an empty one.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") names.emplace_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::ranges::sort(names);
    return names;
}

std::wstring FreshTestFolder(const std::wstring& leaf) {
    static std::atomic<int> counter{0};
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::wstring name = test ? Widen(test->test_suite_name()) + L"." + Widen(test->name()) : L"outside-a-test";
    std::ranges::replace(name, L'/', L'_');  // parameterised tests have slashes in their names
    const std::wstring work = SessionFolder() + L"\\work";
    MakeFolder(work);
    // The process id separates test processes and the counter separates calls within one. The
    // first call in process 812, from test Copy of suite Files, gives Files.Copy.812.0; the next
    // call there ends in 1, whichever test makes it.
    std::wstring folder = work + L"\\" + name + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
                          std::to_wstring(counter++);
    MakeFolder(folder);
    if (!leaf.empty()) {
        folder += L"\\" + leaf;
        MakeFolder(folder);
    }
    return folder;
}

void CopyInto(const std::wstring& source, const std::wstring& target) {
    // FALSE lets the copy replace an existing target.
    if (!CopyFileW(source.c_str(), target.c_str(), FALSE))
        throw DriverError("cannot copy " + Utf8(source) + " to " + Utf8(target));
}

}  // namespace driver
