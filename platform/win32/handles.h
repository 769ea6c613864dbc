#pragma once

// Move-only owners of the Win32 handles the runtime and the skin engine create. Each type knows
// how its handle is released; copying is impossible, moving hands ownership on.

#include <utility>

#include "platform/win32/win32.h"

namespace win32 {

template <typename Handle, auto Release>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    // Gives up ownership without releasing, e.g. when the system has already
    // destroyed the object.
    Handle release() { return std::exchange(handle_, nullptr); }

    void reset(Handle handle = nullptr) {
        if (Handle old = std::exchange(handle_, handle)) Release(old);
    }

private:
    Handle handle_ = nullptr;
};

inline void DestroyWindowHandle(HWND window) { DestroyWindow(window); }
template <typename Object>
void DeleteGdiObject(Object object) {
    DeleteObject(object);
}

using UniqueWindow = UniqueHandle<HWND, DestroyWindowHandle>;
template <typename Object>
using UniqueGdiObject = UniqueHandle<Object, DeleteGdiObject<Object>>;
using UniqueFont = UniqueGdiObject<HFONT>;
using UniqueBrush = UniqueGdiObject<HBRUSH>;

// A registered window class, unregistered when the owner goes.
class RegisteredClass {
public:
    explicit RegisteredClass(const WNDCLASSEXW& window_class)
        : instance_(window_class.hInstance), name_(window_class.lpszClassName) {
        RegisterClassExW(&window_class);
    }
    RegisteredClass(const RegisteredClass&) = delete;
    RegisteredClass& operator=(const RegisteredClass&) = delete;
    ~RegisteredClass() { UnregisterClassW(name_, instance_); }

private:
    HINSTANCE instance_;
    const wchar_t* name_;
};

}  // namespace win32
