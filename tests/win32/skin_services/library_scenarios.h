#pragma once

// The library service seen from a copy of this test program that runs in a
// program folder of its own: what it saw goes back through its exit code.

#include <ostream>
#include <string>

namespace skin_services_test {

struct LibraryReport {
    bool called = false;               // the last CallEntry made its call
    bool first_call_made = false;      // the scenario's first CallEntry made its call
    bool skin_library_loaded = false;  // a module named SkinH_EL.dll is loaded
    bool loaded_from_program_folder = false;
    bool arguments_as_passed = false;
    bool quiet_during_load = false;    // no error boxes while the library was loaded
    bool error_mode_restored = false;
    bool stayed_loaded = false;        // still loaded after its service went
    unsigned probe_calls = 0;

    unsigned long Packed() const;
    static LibraryReport Unpacked(unsigned long exit_code);
    friend bool operator==(const LibraryReport&, const LibraryReport&) = default;
    friend void PrintTo(const LibraryReport& report, std::ostream* out);
};

// Runs one scenario in the child and returns its exit code. "folder <file>":
// writes the program's folder to the file (UTF-16). "call": one call.
// "retry <library>": a call, then the library is put in place and called
// again. "two-services": a call through one service that then goes, and one
// through another.
int RunScenario(const std::wstring& scenario, const std::wstring& argument);

}  // namespace skin_services_test
