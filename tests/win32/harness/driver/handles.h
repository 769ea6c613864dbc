/*
 * Ties Win32 and GDI handles to C++ objects whose destructors release them with the call that
 * matches how each was obtained. UniqueHandle can be moved, so ownership can leave a function; the
 * other three can be neither copied nor moved and stay where they were made. A null handle is
 * accepted and skipped on release, so users check for failure after construction.
 */
#pragma once

#include <windows.h>

#include <utility>

namespace driver {

// Owns a kernel object handle (process, thread, file); closes it once.
class UniqueHandle {
public:
    UniqueHandle() = default;
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, OpenProcess and CreateJobObjectW as
    // null. Folding both into null leaves one value to test.
    explicit UniqueHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        // Without this check a self-move would close the handle and leave the object empty.
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Close(); }

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    void Close() {
        if (handle_) CloseHandle(std::exchange(handle_, nullptr));
    }

    HANDLE handle_ = nullptr;
};

// Owns a device context that GetDC handed out.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }

    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Owns a memory device context.
class MemoryDc {
public:
    explicit MemoryDc(HDC compatible_with) : dc_(CreateCompatibleDC(compatible_with)) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() {
        if (dc_) DeleteDC(dc_);
    }

    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// Owns a GDI object (bitmap, font, brush).
class GdiObject {
public:
    explicit GdiObject(HGDIOBJ object) : object_(object) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject() {
        // The object must no longer be selected into a device context when this runs.
        if (object_) DeleteObject(object_);
    }

    HGDIOBJ get() const { return object_; }

private:
    HGDIOBJ object_;
};

}  // namespace driver
