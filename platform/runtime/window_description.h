#pragma once

// Windows as plain data. A window description is a table of controls that the
// window runtime turns into real windows; behaviour is bound as plain function
// pointers. Every text here is code page 936 bytes ending in NUL.

#include <span>

namespace runtime {

struct EventContext;
using Handler = void (*)(const EventContext&);

struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

// A control's rectangle, relative to its parent's client area (the window's,
// or the whole rectangle of a tab control for a control on a tab page).
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Font {
    const char* face = "";
    int height = 0;   // character height (em) in pixels
    int weight = 0;   // 400 normal, 700 bold
    int charset = 0;  // 134: GB2312
};

// The properties every window shares: fixed size, caption, system menu and
// minimise box, opened at its stored position.
struct WindowStyle {
    bool resizable = false;
    bool minimize_box = true;
};

struct ButtonStyle {};

struct LabelStyle {
    Font font;
};

// One set of styles shared by all windows, all buttons and all labels.
struct StyleSheet {
    WindowStyle window;
    ButtonStyle button;
    LabelStyle label;
};

enum class ControlKind { Button, Label, TabControl, Browser };

inline constexpr int kNoPage = -1;

struct ControlDescription {
    ControlKind kind = ControlKind::Button;
    const char* name = "";        // e.g. "按钮1", unique within its window
    Rect rect;
    const char* parent = nullptr; // name of the parent tab control, or none
    int page = kNoPage;           // page of the parent tab control
    const char* text = "";        // caption, label text or browser start page
    Handler on_click = nullptr;
    std::span<const char* const> pages = {};  // captions of a tab control's pages
};

struct WindowDescription {
    const char* caption = "";
    Point position;
    Size size;  // outer size, frame and title bar included
    const StyleSheet* styles = nullptr;
    std::span<const ControlDescription> controls;  // in description order
    Handler on_created = nullptr;
};

}  // namespace runtime
