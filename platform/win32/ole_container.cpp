// Our OLE container: one site object for one in-place object.
//
// The site's interfaces, in the order the object meets them:
// - IOleClientSite: what IOleObject::SetClientSite receives; the object asks
//   it for everything else.
// - IOleInPlaceSite (an IOleWindow): gives the parent window, allows in-place
//   activation, and hands over the position and clip rectangles in
//   GetWindowContext; the object calls OnPosRectChange when it wants another
//   position, and the site answers with IOleInPlaceObject::SetObjectRects.
// - IOleInPlaceFrame (an IOleInPlaceUIWindow, an IOleWindow): the frame that
//   GetWindowContext returns. On UI activation the object gives the frame its
//   IOleInPlaceActiveObject through SetActiveObject; the message loop needs it
//   so that keys reach the page. There are no menus, toolbars or status bar,
//   so those calls decline or do nothing.
// The three share one IUnknown and one IOleWindow implementation.

#include "platform/win32/ole_container.h"

#include <utility>

namespace win32 {

class ContainerSite final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
public:
    ContainerSite(HWND parent, const RECT& position) : parent_(parent), position_(position) {}
    ContainerSite(const ContainerSite&) = delete;
    ContainerSite& operator=(const ContainerSite&) = delete;

    // The object's in-place part, which the site moves on OnPosRectChange.
    void Attach(ComPtr<IOleInPlaceObject> in_place_object) { in_place_object_ = std::move(in_place_object); }

    // Drops every reference the site holds to the object, so that the two do
    // not keep each other alive.
    void Detach() {
        in_place_object_.reset();
        active_object_.reset();
    }

    IOleInPlaceActiveObject* active_object() const { return active_object_.get(); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** result) override {
        if (!result) return E_POINTER;
        if (id == IID_IUnknown || id == IID_IOleClientSite) {
            *result = static_cast<IOleClientSite*>(this);
        } else if (id == IID_IOleWindow || id == IID_IOleInPlaceSite) {
            *result = static_cast<IOleInPlaceSite*>(this);
        } else if (id == IID_IOleInPlaceUIWindow || id == IID_IOleInPlaceFrame) {
            *result = static_cast<IOleInPlaceFrame*>(this);
        } else {
            *result = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
        if (moniker) *moniker = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
        if (container) *container = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = parent_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                               LPRECT position, LPRECT clip,
                                               LPOLEINPLACEFRAMEINFO frame_info) override {
        if (!frame || !document || !position || !clip || !frame_info) return E_POINTER;
        *frame = this;
        AddRef();
        // The frame is the document window too.
        *document = nullptr;
        *position = position_;
        *clip = ClipRect();
        frame_info->fMDIApp = FALSE;
        frame_info->hwndFrame = GetAncestor(parent_, GA_ROOT);
        frame_info->haccel = nullptr;
        frame_info->cAccelEntries = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT position) override {
        if (!position) return E_POINTER;
        position_ = *position;
        if (in_place_object_) {
            const RECT clip = ClipRect();
            in_place_object_->SetObjectRects(&position_, &clip);
        }
        return S_OK;
    }

    // IOleInPlaceUIWindow
    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS widths) override {
        return widths ? INPLACE_E_NOTOOLSPACE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* active_object, LPCOLESTR) override {
        active_object_ = ComPtr<IOleInPlaceActiveObject>::Retain(active_object);
        return S_OK;
    }

    // IOleInPlaceFrame
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

private:
    ~ContainerSite() = default;

    // What of the object may show: the parent's client area.
    RECT ClipRect() const {
        RECT client{};
        GetClientRect(parent_, &client);
        return client;
    }

    LONG references_ = 1;
    HWND parent_;
    RECT position_;
    ComPtr<IOleInPlaceObject> in_place_object_;
    ComPtr<IOleInPlaceActiveObject> active_object_;
};

InPlaceEmbedding::InPlaceEmbedding(ComPtr<IOleObject> object, ComPtr<ContainerSite> site)
    : object_(std::move(object)), site_(std::move(site)) {}

std::unique_ptr<InPlaceEmbedding> InPlaceEmbedding::Embed(ComPtr<IOleObject> object, HWND parent,
                                                          const RECT& rect) {
    if (!object) return nullptr;
    auto site = ComPtr<ContainerSite>::Adopt(new ContainerSite(parent, rect));
    IOleClientSite* client_site = site.get();
    if (FAILED(object->SetClientSite(client_site))) return nullptr;
    // From here on the destructor takes the site back, whatever fails next.
    std::unique_ptr<InPlaceEmbedding> embedding(new InPlaceEmbedding(std::move(object), std::move(site)));
    RECT position = rect;
    if (FAILED(embedding->object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, client_site, 0, parent, &position)))
        return nullptr;
    embedding->site_->Attach(embedding->object_.As<IOleInPlaceObject>());

    HWND window = embedding->window();
    if (!window) return nullptr;
    // The object's window is made last, so on top; it belongs at the bottom,
    // and must not paint over the siblings that overlap it.
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_CLIPSIBLINGS);
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return embedding;
}

InPlaceEmbedding::~InPlaceEmbedding() {
    if (const auto in_place_object = object_.As<IOleInPlaceObject>()) in_place_object->InPlaceDeactivate();
    object_->Close(OLECLOSE_NOSAVE);
    object_->SetClientSite(nullptr);
    site_->Detach();
}

HWND InPlaceEmbedding::window() const {
    HWND window = nullptr;
    if (const auto in_place_object = object_.As<IOleInPlaceObject>()) in_place_object->GetWindow(&window);
    return window;
}

bool InPlaceEmbedding::TranslateAccelerator(MSG& message) const {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
    IOleInPlaceActiveObject* active_object = site_->active_object();
    return active_object && active_object->TranslateAccelerator(&message) == S_OK;
}

}  // namespace win32
