#pragma once

// Hosts one OLE object in place inside a child area of a window: our own
// small container, enough for the WebBrowser control.

#include <memory>

#include "platform/win32/com.h"
#include "platform/win32/win32.h"

namespace win32 {

class ContainerSite;

class InPlaceEmbedding {
public:
    // Gives `object` a site in `parent` and activates it in place at `rect`
    // (parent client coordinates; it may begin left of or above the client
    // area). The object's window is put below all its siblings. Null when the
    // object cannot be activated.
    static std::unique_ptr<InPlaceEmbedding> Embed(ComPtr<IOleObject> object, HWND parent, const RECT& rect);

    InPlaceEmbedding(const InPlaceEmbedding&) = delete;
    InPlaceEmbedding& operator=(const InPlaceEmbedding&) = delete;
    // Deactivates and closes the object and takes its site away: afterwards
    // the object holds nothing of ours and its window is gone.
    ~InPlaceEmbedding();

    // The object's own window, a child of the parent.
    HWND window() const;

    // Offers a keyboard message to the object while it is UI-active; true
    // when it took the message.
    bool TranslateAccelerator(MSG& message) const;

private:
    InPlaceEmbedding(ComPtr<IOleObject> object, ComPtr<ContainerSite> site);

    ComPtr<IOleObject> object_;
    ComPtr<ContainerSite> site_;
};

}  // namespace win32
