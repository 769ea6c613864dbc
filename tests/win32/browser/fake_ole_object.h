#pragma once

// An in-place OLE object that behaves as the WebBrowser control does towards
// its container and records what the container asks of it.

#include <string>
#include <vector>

#include "platform/win32/com.h"
#include "platform/win32/handles.h"
#include "platform/win32/win32.h"

namespace browser_test {

class FakeOleObject final : public IOleObject, public IOleInPlaceObject, public IOleInPlaceActiveObject {
public:
    FakeOleObject() = default;
    FakeOleObject(const FakeOleObject&) = delete;
    FakeOleObject& operator=(const FakeOleObject&) = delete;

    // What the container did, in order: "SetClientSite", "DoVerb",
    // "SetObjectRects", "InPlaceDeactivate", "Close", "SetClientSite(null)".
    std::vector<std::string> calls;
    HRESULT do_verb_result = S_OK;

    // What GetWindowContext gave.
    RECT context_position{};
    RECT context_clip{};
    OLEINPLACEFRAMEINFO context_frame_info{};
    RECT object_rects_position{};
    RECT object_rects_clip{};

    LONG references() const { return references_; }
    HWND window() const { return window_.get(); }

    // As the control does when the player clicks into it.
    void ActivateUi();
    // As the control does when it is told to move itself.
    void RequestPosition(const RECT& position);
    // The site's references that are left once the fake lets go of its own
    // extra one, taken when it was given the site: 0 when the site is gone.
    ULONG ReleaseWatchedSite();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** result) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD save) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* active_site, LONG, HWND parent,
                                     LPCRECT position) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE UIDeactivate() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return E_NOTIMPL; }

    // IOleInPlaceActiveObject: takes F5 only, as a page takes its keys.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG message) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }

private:
    ULONG references_ = 0;
    win32::ComPtr<IOleClientSite> site_;
    win32::ComPtr<IUnknown> watched_site_;
    win32::ComPtr<IOleInPlaceSite> in_place_site_;
    win32::ComPtr<IOleInPlaceFrame> frame_;
    win32::UniqueWindow window_;
};

}  // namespace browser_test
