#pragma once

// Owners for COM: the thread's OLE session, interface pointers and BSTRs.
// All are move-only; nothing here hands out the address of a held pointer
// without releasing what it held first.

#include <utility>

#include "platform/win32/win32.h"

#include <ole2.h>
#include <oleauto.h>

namespace win32 {

// OLE on the calling thread, which becomes a single-threaded apartment.
// One per GUI thread, for as long as that thread has OLE objects.
class OleSession {
public:
    OleSession() : initialized_(SUCCEEDED(OleInitialize(nullptr))) {}
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;
    ~OleSession() {
        if (initialized_) OleUninitialize();
    }

    bool initialized() const { return initialized_; }

private:
    bool initialized_;
};

// One counted reference to a COM interface.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            reset();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { reset(); }

    // Takes over a reference the caller already holds (e.g. a new object's first).
    static ComPtr Adopt(Interface* pointer) {
        ComPtr owner;
        owner.pointer_ = pointer;
        return owner;
    }

    // Takes a reference of its own to an interface the caller only borrows.
    static ComPtr Retain(Interface* pointer) {
        if (pointer) pointer->AddRef();
        return Adopt(pointer);
    }

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // For an out-parameter: releases the held reference first, so that the
    // callee's reference replaces it rather than leaking it.
    Interface** put() {
        reset();
        return &pointer_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }

    void reset() {
        if (Interface* old = std::exchange(pointer_, nullptr)) old->Release();
    }

    // The object's `Other` interface, or null when it has none.
    template <typename Other>
    ComPtr<Other> As() const {
        ComPtr<Other> other;
        if (pointer_) pointer_->QueryInterface(__uuidof(Other), other.put_void());
        return other;
    }

private:
    Interface* pointer_ = nullptr;
};

// A BSTR, freed with the system's allocator.
class UniqueBstr {
public:
    UniqueBstr() = default;
    explicit UniqueBstr(const wchar_t* text) : text_(SysAllocString(text)) {}
    UniqueBstr(UniqueBstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    UniqueBstr& operator=(UniqueBstr&& other) noexcept {
        if (this != &other) {
            SysFreeString(text_);
            text_ = std::exchange(other.text_, nullptr);
        }
        return *this;
    }
    UniqueBstr(const UniqueBstr&) = delete;
    UniqueBstr& operator=(const UniqueBstr&) = delete;
    ~UniqueBstr() { SysFreeString(text_); }

    BSTR get() const { return text_; }
    bool empty() const { return SysStringLen(text_) == 0; }

    // For an out-parameter; frees the held text first.
    BSTR* put() {
        SysFreeString(std::exchange(text_, nullptr));
        return &text_;
    }

private:
    BSTR text_ = nullptr;
};

}  // namespace win32
