/*
 * Repeats a condition with a sleep between checks and turns a missed deadline into a test
 * assertion or an exception, both with the same message, which the UTF-8 conversion here helps
 * callers word.
 */
#include "driver/wait.h"

#include <windows.h>

#include <thread>

namespace driver {

::testing::AssertionResult WaitUntil(const std::function<bool()>& condition, const std::string& what,
                                     std::chrono::milliseconds deadline) {
    const auto give_up = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        // The clock is read only after a failed check, so even a zero deadline gets one check, and
        // each sleep is followed by another before giving up.
        if (std::chrono::steady_clock::now() >= give_up) {
            return ::testing::AssertionFailure()
                   << "gave up after " << deadline.count() << " ms waiting for: " << what;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return ::testing::AssertionSuccess();
}

void WaitOrThrow(const std::function<bool()>& condition, const std::string& what,
                 std::chrono::milliseconds deadline) {
    if (const auto waited = WaitUntil(condition, what, deadline); !waited) throw DriverError(waited.message());
}

std::string Utf8(std::wstring_view text) {
    // WideCharToMultiByte fails on a length of 0, so empty text never reaches it.
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr,
                        nullptr);
    return narrow;
}

}  // namespace driver
