/*
 * Reads a file's attributes as they are stored. Without the Wine export in kernel32, the reported
 * attributes are returned directly. With it, both paths are translated to Unix form, a shell
 * writes the extended attribute to a temporary folder, and the parsed text is combined with the
 * reported read-only bit.
 */
#include "stored_attributes.h"

#include <cstdlib>
#include <vector>

#include "temporary_folder.h"
#include "test_files.h"

namespace skin_services_test {

namespace {

// Null when kernel32 has no such export, which is how StoredAttributes tells Windows from Wine.
template <typename Function>
Function WineFunction(const char* name) {
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

std::string UnixPath(const std::wstring& path) {
    using ToUnix = char*(__cdecl*)(const wchar_t*);
    char* unix_path = WineFunction<ToUnix>("wine_get_unix_file_name")(path.c_str());
    std::string result = unix_path ? unix_path : "";
    HeapFree(GetProcessHeap(), 0, unix_path);
    return result;
}

}  // namespace

std::optional<std::uint32_t> StoredAttributes(const std::wstring& path) {
    if (!WineFunction<void (*)()>("wine_get_unix_file_name")) return GetFileAttributesW(path.c_str());
    // Wine starts Unix programs but cannot wait for them: the value arrives
    // in a file that appears whole, by rename, once getfattr is done.
    const TemporaryFolder out;
    const std::string value_file = UnixPath(out / L"value");
    const std::string script = "getfattr --absolute-names --only-values -n user.DOSATTRIB -- '" + UnixPath(path) +
                               "' > '" + value_file + ".part'; mv '" + value_file + ".part' '" + value_file + "'";
    // The script quotes its paths with single quotes only, so the double quotes hand it to sh as
    // one argument. CreateProcessW may write into the command line, so it needs a mutable buffer.
    std::wstring command_line = L"/bin/sh -c \"" + std::wstring(script.begin(), script.end()) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return std::nullopt;
    }
    const UniqueKernelHandle thread(process.hThread), child(process.hProcess);
    for (const DWORD deadline = GetTickCount() + 20'000; !Exists(out / L"value");) {
        // The signed difference survives the tick counter's wrap: at 0xFFFFFF00 with a deadline of
        // 5000 it is -5256, so the wait goes on.
        if (static_cast<LONG>(GetTickCount() - deadline) > 0) return std::nullopt;
        Sleep(20);
    }
    const std::vector<std::uint8_t> text = ReadAll(out / L"value");
    const std::uint32_t read_only = GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY;
    // Base 0 accepts a 0x prefix: "0x6" on a read-only file gives 6 | 1 = 7.
    return std::strtoul(std::string(text.begin(), text.end()).c_str(), nullptr, 0) | read_only;
}

}  // namespace skin_services_test
