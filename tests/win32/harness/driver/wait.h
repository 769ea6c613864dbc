#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace driver {

using namespace std::chrono_literals;

// Long enough for a cold Wine process and the browser control, short enough
// that a test that waits for something that never comes still ends soon.
inline constexpr std::chrono::milliseconds kDeadline = 20s;
inline constexpr std::chrono::milliseconds kPollInterval = 50ms;

// Polls `condition` every 50 ms until it holds. Fails, naming `what`, when
// the deadline passes first.
::testing::AssertionResult WaitUntil(const std::function<bool()>& condition, const std::string& what,
                                     std::chrono::milliseconds deadline = kDeadline);

// A failure of a driver step that a test cannot go on without (a window that
// never appears, a process that cannot be started). GoogleTest reports the
// message as the test's failure.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Like WaitUntil, but throws DriverError when the deadline passes.
void WaitOrThrow(const std::function<bool()>& condition, const std::string& what,
                 std::chrono::milliseconds deadline = kDeadline);

// Narrow UTF-8 text of a wide string, for failure messages.
std::string Utf8(std::wstring_view text);

}  // namespace driver
