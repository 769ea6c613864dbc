#include "platform/win32/file_service.h"

#include "platform/win32/handles.h"
#include "platform/win32/win32.h"

namespace win32 {

namespace {

void CloseFileHandle(HANDLE file) { CloseHandle(file); }
using UniqueFile = UniqueHandle<HANDLE, CloseFileHandle>;

UniqueFile OpenForWriting(const std::u16string& path, DWORD disposition) {
    const HANDLE file = CreateFileW(WideText(path.c_str()), GENERIC_WRITE, 0, nullptr, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    return UniqueFile(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// Closing is where a delayed write error may show, so its result counts.
bool Close(UniqueFile file) { return CloseHandle(file.release()) != 0; }

std::u16string Hex(std::uint32_t value) {
    std::u16string digits(8, u'0');
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, value >>= 4) {
        *digit = u"0123456789ABCDEF"[value & 0xF];
    }
    return digits;
}

// The longest path the wide API takes, in UTF-16 code units.
constexpr std::size_t kLongestPath = 32767;

}  // namespace

std::u16string ExecutableFolder() {
    std::u16string path(MAX_PATH, u'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, WideText(path.data()), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        // A name that fills the buffer may have been cut short: ask again with more room.
        if (path.size() > kLongestPath) return {};
        path.resize(path.size() * 2);
    }
    const std::size_t separator = path.find_last_of(u'\\');
    if (separator == std::u16string::npos) return {};
    path.resize(separator);
    return path;
}

std::u16string Win32FileService::ProgramFolder() { return ExecutableFolder(); }

bool Win32FileService::FileExists(const std::u16string& path) {
    return GetFileAttributesW(WideText(path.c_str())) != INVALID_FILE_ATTRIBUTES;
}

std::u16string Win32FileService::CreateUniqueFile(const std::u16string& folder) {
    // The process id keeps other processes' names apart, the number this
    // process's own; CREATE_NEW never opens what is already there, so a file
    // left by a crash under the same name is only stepped over.
    const std::u16string stem = folder + u"\\~" + Hex(GetCurrentProcessId()) + u".";
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::u16string path = stem + Hex(next_unique_number_++) + u".tmp";
        if (UniqueFile file = OpenForWriting(path, CREATE_NEW)) return Close(std::move(file)) ? path : u"";
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return {};
    }
    return {};
}

bool Win32FileService::WriteWholeFile(const std::u16string& path, runtime::ByteBlock block) {
    UniqueFile file = OpenForWriting(path, CREATE_ALWAYS);
    if (!file) return false;
    std::uint32_t written = 0;
    while (written < block.count) {
        DWORD chunk = 0;
        if (!WriteFile(file.get(), block.bytes + written, block.count - written, &chunk, nullptr) || chunk == 0) {
            return false;
        }
        written += chunk;
    }
    return Close(std::move(file));
}

bool Win32FileService::SetAttributes(const std::u16string& path, std::uint32_t attributes) {
    return SetFileAttributesW(WideText(path.c_str()), attributes) != 0;
}

bool Win32FileService::MoveFileNoReplace(const std::u16string& from, const std::u16string& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists.
    return MoveFileExW(WideText(from.c_str()), WideText(to.c_str()), 0) != 0;
}

bool Win32FileService::RemoveFile(const std::u16string& path) { return DeleteFileW(WideText(path.c_str())) != 0; }

}  // namespace win32
