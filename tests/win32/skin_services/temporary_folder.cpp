/*
 * Makes folders for tests and deletes them again. The constructor creates a root folder and, if
 * asked, a named one inside it; the destructor empties the root depth first.
 */
#include "temporary_folder.h"

#include "platform/win32/handles.h"

namespace skin_services_test {

namespace {

void CloseSearch(HANDLE search) { FindClose(search); }
using UniqueSearch = win32::UniqueHandle<HANDLE, CloseSearch>;

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    const HANDLE first = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    // A failed search yields INVALID_HANDLE_VALUE, not null, so it is mapped to null for the test
    // to work.
    if (const UniqueSearch search(first == INVALID_HANDLE_VALUE ? nullptr : first); search) {
        do {
            const std::wstring name = entry.cFileName;
            // Following these entries would recurse without end or climb out of the folder;
            // continue still evaluates the loop condition and so moves on.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            // Read-only entries refuse deletion. The directory bit tested next comes from the
            // search entry, so this reset does not affect it.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search.get(), &entry));
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

TemporaryFolder::TemporaryFolder(std::wstring_view name) {
    static unsigned made = 0;
    wchar_t base[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, base);
    // GetTempPathW ends its result with a backslash. Process 420's second folder is
    // skin_services.420.2.
    root_ = std::wstring(base, length) + L"skin_services." + std::to_wstring(GetCurrentProcessId()) + L"." +
            std::to_wstring(++made);
    CreateDirectoryW(root_.c_str(), nullptr);
    path_ = root_;
    if (!name.empty()) {
        path_ += L"\\" + std::wstring(name);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
}

TemporaryFolder::~TemporaryFolder() { RemoveTree(root_); }

}  // namespace skin_services_test
