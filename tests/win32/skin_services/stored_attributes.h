#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace skin_services_test {

// The attribute value the file system keeps for the file, as opposed to what
// the system reports. Wine keeps hidden and system in the file's
// user.DOSATTRIB extended attribute and read-only in the Unix permissions, and
// reports the archive bit on top for every file; so under Wine the extended
// attribute is read from the Unix side. On Windows the reported value is it.
// Nothing when it could not be read.
std::optional<std::uint32_t> StoredAttributes(const std::wstring& path);

}  // namespace skin_services_test
