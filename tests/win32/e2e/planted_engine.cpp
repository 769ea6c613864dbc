// A library named like the skin engine that a test plants where the program
// must not look for it. Loaded anywhere, it leaves the file "loaded.marker"
// beside itself, which the test then finds.

#include <windows.h>

#include <string>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    std::wstring marker(path, length);
    marker.erase(marker.find_last_of(L'\\') + 1);
    marker += L"loaded.marker";
    const HANDLE file = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return TRUE;
}

extern "C" __declspec(dllexport) int WINAPI SkinH_AttachRes(const unsigned char*, int, const char*, int, int, int) {
    return 0;
}
