#pragma once

// Owners of the GDI objects the engine makes, and of what it selects into a DC.

#include <utility>

#include "platform/win32/handles.h"

namespace skin_engine {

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

}  // namespace skin_engine
