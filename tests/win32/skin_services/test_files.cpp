/*
 * Reads and writes whole files through Win32 handles that close themselves, converts between the
 * two 16-bit string types, and makes test bytes. Reading and writing both go through Open, which
 * turns a failed open into an empty handle.
 */
#include "test_files.h"

#include "platform/win32/file_service.h"

namespace skin_services_test {

namespace {

UniqueKernelHandle Open(const std::wstring& path, DWORD access, DWORD disposition) {
    const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition, 0, nullptr);
    return UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

}  // namespace

// wchar_t is 16 bits wide on Windows, so the units carry over unchanged; passing the size keeps
// embedded nulls.
std::u16string U16(const std::wstring& text) { return {reinterpret_cast<const char16_t*>(text.data()), text.size()}; }
std::wstring Wide(const std::u16string& text) { return win32::WideText(text.c_str()); }

std::vector<std::uint8_t> ReadAll(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    if (const UniqueKernelHandle file = Open(path, GENERIC_READ, OPEN_EXISTING)) {
        std::uint8_t chunk[4096];
        DWORD read = 0;
        // At the end of the file ReadFile succeeds with zero bytes, so both conditions are needed
        // to stop.
        while (ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr) && read > 0) {
            bytes.insert(bytes.end(), chunk, chunk + read);
        }
    }
    return bytes;
}

void WriteAll(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    const UniqueKernelHandle file = Open(path, GENERIC_WRITE, CREATE_ALWAYS);
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // The multiplication alone would repeat every 256 bytes. The division breaks that: position 0
    // gives 0, position 256 gives 7936 + 1, which is 1 as a byte.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
    return bytes;
}

runtime::ByteBlock Block(const std::vector<std::uint8_t>& bytes) {
    return {bytes.data(), static_cast<std::uint32_t>(bytes.size())};
}

// True for folders as well as files.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace skin_services_test
