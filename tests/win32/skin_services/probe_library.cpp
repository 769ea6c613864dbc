// Stands in for the skin engine library in the service tests: its entry only
// records what it receives, and more entries let the test read that back.
#include <windows.h>

#include <cstdint>

namespace {

std::uint32_t calls = 0;
std::uint32_t last_arguments[6] = {};
DWORD error_mode_at_load = 0;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) error_mode_at_load = GetThreadErrorMode();
    return TRUE;
}

extern "C" __declspec(dllexport) std::uint32_t __stdcall SkinH_AttachRes(std::uint32_t a, std::uint32_t b,
                                                                          std::uint32_t c, std::uint32_t d,
                                                                          std::uint32_t e, std::uint32_t f) {
    ++calls;
    const std::uint32_t received[6] = {a, b, c, d, e, f};
    for (int i = 0; i < 6; ++i) last_arguments[i] = received[i];
    return 0;
}

extern "C" __declspec(dllexport) std::uint32_t ProbeCalls() { return calls; }
extern "C" __declspec(dllexport) std::uint32_t ProbeArgument(int index) { return last_arguments[index]; }
extern "C" __declspec(dllexport) std::uint32_t ProbeErrorModeAtLoad() { return error_mode_at_load; }
