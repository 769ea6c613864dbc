#pragma once

// Owners of the GDI objects and device contexts the engine makes.

#include <utility>

#include "platform/win32/handles.h"

namespace skin_engine {

using win32::UniqueBitmap;
using win32::UniqueBrush;
using win32::UniqueFont;

// Selects an object into a DC for the lifetime of this value.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() {
        if (previous_) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A memory DC compatible with `reference`, holding `bitmap` while it lives.
class MemoryDc {
public:
    MemoryDc(HDC reference, HBITMAP bitmap)
        : dc_(CreateCompatibleDC(reference)), previous_(dc_ ? SelectObject(dc_, bitmap) : nullptr) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() {
        if (!dc_) return;
        if (previous_) SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }

    HDC get() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace skin_engine
