#pragma once

#include <string>
#include <string_view>

namespace skin_services_test {

// A fresh folder under the system's temporary folder, removed with everything
// in it (hidden and read-only files too) when its owner goes. `name`, when
// given, is the last part of its path, for folder names the test cares about.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::wstring_view name = {});
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::wstring& path() const { return path_; }
    std::wstring operator/(std::wstring_view name) const { return path_ + L"\\" + std::wstring(name); }

private:
    std::wstring root_;  // what is removed
    std::wstring path_;
};

}  // namespace skin_services_test
