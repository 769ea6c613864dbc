#pragma once

#include <map>
#include <memory>

#include "platform/runtime/runtime.h"
#include "platform/win32/handles.h"
#include "platform/win32/shared_resources.h"
#include "platform/win32/window.h"

namespace win32 {

// The window and shell services over the real system. It owns the program's
// open windows, one per description: loading a description whose window is
// open brings that window to the front. The message loop ends when the last
// of them has been destroyed.
class Win32Runtime final : public runtime::WindowService, public runtime::ShellService {
public:
    Win32Runtime(HINSTANCE module, runtime::FileService& files, runtime::LibraryService& libraries);
    Win32Runtime(const Win32Runtime&) = delete;
    Win32Runtime& operator=(const Win32Runtime&) = delete;
    ~Win32Runtime();

    const runtime::Services& services() const { return services_; }

    void LoadWindow(const runtime::WindowDescription& window, bool modal) override;
    void RunMessageLoop() override;
    void SendBrowserCommand(runtime::WindowInstance window, const char* control, int command) override;

    void OpenInDefaultBrowser(const char* address) override;

private:
    void Forget(const runtime::WindowDescription& window);
    const TopLevelWindow* WindowHolding(HWND window) const;

    HINSTANCE module_;
    RegisteredClass window_class_;
    RegisteredClass label_class_;
    runtime::Services services_;
    // Before the windows: they use it until they are gone.
    SharedResources shared_;
    std::map<const runtime::WindowDescription*, std::unique_ptr<TopLevelWindow>> open_windows_;
};

}  // namespace win32
