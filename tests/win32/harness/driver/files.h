#pragma once

#include <optional>
#include <string>
#include <vector>

namespace driver {

bool FileExists(const std::wstring& path);

// The whole content of a file; throws when it cannot be read.
std::string ReadBytes(const std::wstring& path);
std::optional<std::string> ReadBytesIfPresent(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);

// The names in a folder, sorted, without "." and "..".
std::vector<std::wstring> FolderEntries(const std::wstring& folder);

// A new, empty folder of the test session for the running test, named after
// it, with `leaf` as its last component. Tests share nothing through it.
std::wstring FreshTestFolder(const std::wstring& leaf = L"");

// Copies a file; throws when it cannot.
void CopyInto(const std::wstring& source, const std::wstring& target);

}  // namespace driver
