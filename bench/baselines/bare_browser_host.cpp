/*
 * Hosts the system's WebBrowser control in a window through OLE in-place activation. Create makes
 * the control, attaches a Site, activates it, starts navigation and hands both objects to a Host,
 * whose destructor shuts the control down. During activation the control calls back into Site for
 * its window, frame and rectangles. Site keeps only a raw pointer to the control, so the two do
 * not hold each other alive. COM must already be initialized on the calling thread, since nothing
 * here does it.
 */
#include "bench/baselines/bare_browser_host.h"

#include <exdisp.h>
#include <ole2.h>

#include <utility>

namespace bare {

namespace {

// Owns one COM reference. The raw-pointer constructor adopts a reference without calling AddRef,
// and copying is deleted so that the same reference is not released twice.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(Interface* owned) : pointer_(owned) {}
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr& operator=(ComPtr&&) = delete;
    ~ComPtr() { Reset(); }

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // For an out-parameter; the old pointer is released first, so nothing leaks.
    void** Put() {
        Reset();
        return reinterpret_cast<void**>(&pointer_);
    }

private:
    void Reset() {
        // The member is cleared before Release runs, so code re-entered from that call finds null,
        // not a dying object.
        if (Interface* old = std::exchange(pointer_, nullptr)) old->Release();
    }
    Interface* pointer_ = nullptr;
};

// One object is the control's client site, its in-place site and its frame:
// the control asks for each of them and needs nothing more to show itself.
class Site final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
public:
    Site(HWND parent, const RECT& rect) : parent_(parent), rect_(rect) {}

    // Not owned: the host owns the control and outlives every call from it.
    void SetControl(IOleObject* control) { control_ = control; }

    // Site has three COM bases, each with its own vtable, so every branch must cast to the base
    // that was asked for. IUnknown always yields the IOleClientSite base, because COM compares
    // that pointer to decide object identity.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IOleClientSite) {
            *object = static_cast<IOleClientSite*>(this);
        } else if (id == IID_IOleWindow || id == IID_IOleInPlaceSite) {
            *object = static_cast<IOleInPlaceSite*>(this);
        } else if (id == IID_IOleInPlaceUIWindow || id == IID_IOleInPlaceFrame) {
            *object = static_cast<IOleInPlaceFrame*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the member no longer exists after the delete.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
        *container = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow, shared by the in-place site and the frame
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        *window = parent_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
    // Answers where and in what the control activates. The frame pointer goes out with its own
    // reference, which the caller releases; a null document means that the frame is also the
    // document window. Clipping to the parent's client area hides what lies outside it: a
    // rectangle with top -72 loses its first 72 pixels.
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                               LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
        *frame = this;
        AddRef();
        *document = nullptr;
        *position = rect_;
        GetClientRect(parent_, clip);
        info->fMDIApp = FALSE;
        info->hwndFrame = parent_;
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
    // The control moves only through SetObjectRects.
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT position) override {
        // The pointer is null before SetControl and again once Host has shut the control down.
        if (!control_) return S_OK;
        ComPtr<IOleInPlaceObject> in_place;
        if (FAILED(control_->QueryInterface(IID_IOleInPlaceObject, in_place.Put()))) return S_OK;
        RECT clip;
        GetClientRect(parent_, &clip);
        in_place->SetObjectRects(position, &clip);
        return S_OK;
    }

    // IOleInPlaceUIWindow
    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }

    // IOleInPlaceFrame
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE reports the keystroke as not handled here.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

private:
    // Private, so that the object can end only through Release; a Site on the stack would not
    // compile.
    ~Site() = default;

    // Starts at one for the creator, the reference that ComPtr adopts in Create.
    ULONG references_ = 1;
    HWND parent_;
    RECT rect_;
    IOleObject* control_ = nullptr;
};

class Host final : public BrowserHost {
public:
    Host(ComPtr<Site> site, ComPtr<IOleObject> control) : site_(std::move(site)), control_(std::move(control)) {}

    // Deactivation and Close come first, while the site is still attached to answer callbacks.
    // Clearing the client site then lets the control drop its reference, and the back pointer is
    // cleared last in case something still holds the Site. The members go in reverse order, the
    // control before the site.
    ~Host() override {
        ComPtr<IOleInPlaceObject> in_place;
        if (SUCCEEDED(control_->QueryInterface(IID_IOleInPlaceObject, in_place.Put()))) in_place->InPlaceDeactivate();
        control_->Close(OLECLOSE_NOSAVE);
        control_->SetClientSite(nullptr);
        site_->SetControl(nullptr);
    }

private:
    ComPtr<Site> site_;
    ComPtr<IOleObject> control_;
};

void Navigate(IOleObject* control, const wchar_t* address) {
    ComPtr<IWebBrowser2> browser;
    if (FAILED(control->QueryInterface(IID_IWebBrowser2, browser.Put()))) return;
    // Navigate takes a BSTR, which carries a length prefix, so the plain string is copied into one
    // and freed when the function returns.
    const std::unique_ptr<OLECHAR, decltype(&SysFreeString)> url(SysAllocString(address), SysFreeString);
    browser->Navigate(url.get(), nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

std::unique_ptr<BrowserHost> BrowserHost::Create(HWND parent, const RECT& rect, const wchar_t* start_page) {
    ComPtr<IOleObject> control;
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, control.Put()))) {
        return nullptr;
    }
    ComPtr<Site> site(new Site(parent, rect));
    // Both links must be in place before DoVerb, because activation calls back into the site.
    site->SetControl(control.get());
    control->SetClientSite(site.get());
    RECT position = rect;
    control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.get(), 0, parent, &position);
    Navigate(control.get(), start_page);
    // Moving hands over both references without changing either count.
    return std::make_unique<Host>(std::move(site), std::move(control));
}

}  // namespace bare
