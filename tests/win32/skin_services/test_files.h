#pragma once

// Small file helpers for the tests, independent of the services under test.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/byte_block.h"
#include "platform/win32/handles.h"

namespace skin_services_test {

inline void CloseKernelHandle(HANDLE handle) { CloseHandle(handle); }
using UniqueKernelHandle = win32::UniqueHandle<HANDLE, CloseKernelHandle>;

std::u16string U16(const std::wstring& text);
std::wstring Wide(const std::u16string& text);

// The file's bytes; empty when it cannot be read.
std::vector<std::uint8_t> ReadAll(const std::wstring& path);
// Creates or truncates the file and writes the bytes.
void WriteAll(const std::wstring& path, const std::vector<std::uint8_t>& bytes);
bool Exists(const std::wstring& path);

// Bytes that differ from position to position, so a shifted or cut copy shows.
std::vector<std::uint8_t> Pattern(std::size_t size);
runtime::ByteBlock Block(const std::vector<std::uint8_t>& bytes);

}  // namespace skin_services_test
