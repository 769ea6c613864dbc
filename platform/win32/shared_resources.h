#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/window_description.h"
#include "platform/win32/com.h"
#include "platform/win32/handles.h"
#include "platform/win32/library_service.h"

namespace win32 {

// What the runtime's windows share, made the first time a window needs it and
// kept until the runtime goes: one font per distinct description (the system
// loads a face's file once per font it is asked for), and the parts of the
// system that only some windows use. The launcher alone needs none of these,
// so the program starts without loading them.
class SharedResources {
public:
    SharedResources() = default;
    SharedResources(const SharedResources&) = delete;
    SharedResources& operator=(const SharedResources&) = delete;

    HFONT ButtonFont();
    HFONT LabelFont(const runtime::Font& font);

    // Loads the common controls and registers the tab control's class.
    void PrepareTabControls();
    // Starts OLE on this, the GUI thread: browser controls are OLE objects.
    void PrepareBrowsers();
    // Hands the address to the system's default browser through the shell.
    void OpenInDefaultBrowser(const wchar_t* address);

private:
    // First, so destroyed last: OLE ends after everything else here is gone.
    std::optional<OleSession> ole_;
    UniqueFont button_font_;
    std::vector<std::pair<runtime::Font, UniqueFont>> label_fonts_;
    LoadedLibrary common_controls_;
    LoadedLibrary shell_;
};

}  // namespace win32
