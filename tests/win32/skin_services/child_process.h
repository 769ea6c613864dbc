#pragma once

#include <optional>
#include <string>

namespace skin_services_test {

// Copies this test program into `folder` and returns the copy's path, so that
// a scenario can run with that folder as its program's folder.
std::wstring CopyThisProgramInto(const std::wstring& folder);

struct ChildRun {
    std::wstring program;
    std::wstring arguments;
    std::wstring current_directory;
    std::wstring path_variable;  // the child's PATH; empty: inherited
};

// Runs the program and waits for it to end, at most a minute; its exit code,
// or nothing when it did not start or did not end in time (it is then ended,
// as when a message box holds it up).
std::optional<unsigned long> RunToEnd(const ChildRun& run);

}  // namespace skin_services_test
