/*
 * Plays the object's half of in-place activation and logs the container's calls. Control runs from
 * SetClientSite, which makes the window, through DoVerb, which takes the in-place site and the
 * frame, to InPlaceDeactivate, Close and SetClientSite(null), which give these back one at a time.
 * ActivateUi and RequestPosition call into the container in between, and do nothing while the
 * frame or the in-place site is not held.
 */
#include "fake_ole_object.h"

namespace browser_test {

// Each base has its own vtable pointer, so the cast must match the interface asked for. IUnknown
// goes through IOleObject every time, as COM compares objects by that pointer.
HRESULT FakeOleObject::QueryInterface(REFIID id, void** result) {
    if (id == IID_IUnknown || id == IID_IOleObject) {
        *result = static_cast<IOleObject*>(this);
    } else if (id == IID_IOleWindow || id == IID_IOleInPlaceObject) {
        *result = static_cast<IOleInPlaceObject*>(this);
    } else if (id == IID_IOleInPlaceActiveObject) {
        *result = static_cast<IOleInPlaceActiveObject*>(this);
    } else {
        *result = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

// Like the control, the fake makes its window as soon as it has a site, as a
// child of the site's window, and destroys it when it loses the site.
HRESULT FakeOleObject::SetClientSite(IOleClientSite* site) {
    calls.push_back(site ? "SetClientSite" : "SetClientSite(null)");
    site_ = win32::ComPtr<IOleClientSite>::Retain(site);
    if (!site) {
        window_.reset();
        return S_OK;
    }
    // Only the first site is watched, and SetClientSite(null) leaves this reference alone so that
    // ReleaseWatchedSite can count afterwards.
    if (!watched_site_) watched_site_ = win32::ComPtr<IUnknown>::Retain(site);
    HWND parent = nullptr;
    if (const auto in_place_site = site_.As<IOleInPlaceSite>()) in_place_site->GetWindow(&parent);
    window_.reset(CreateWindowExW(0, L"STATIC", L"fake object", WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                                  GetModuleHandleW(nullptr), nullptr));
    return S_OK;
}

HRESULT FakeOleObject::DoVerb(LONG verb, LPMSG, IOleClientSite* active_site, LONG, HWND, LPCRECT) {
    calls.push_back("DoVerb");
    if (verb != OLEIVERB_INPLACEACTIVATE || !active_site) return E_NOTIMPL;
    // A failure set by the test returns before the in-place site or the frame is taken, so only
    // SetClientSite is left to undo.
    if (FAILED(do_verb_result)) return do_verb_result;
    in_place_site_ = win32::ComPtr<IOleClientSite>::Retain(active_site).As<IOleInPlaceSite>();
    if (!in_place_site_ || in_place_site_->CanInPlaceActivate() != S_OK) return E_FAIL;
    in_place_site_->OnInPlaceActivate();
    win32::ComPtr<IOleInPlaceUIWindow> document;
    context_frame_info.cb = sizeof context_frame_info;
    in_place_site_->GetWindowContext(frame_.put(), document.put(), &context_position, &context_clip,
                                     &context_frame_info);
    // Re-parenting on activation, as the control does, leaves its window on top.
    const RECT& p = context_position;
    // A place of {-16, -72, 976, 568} gives a window of 992 by 640 at (-16, -72). It was created
    // hidden and empty, and is first shown here.
    SetWindowPos(window_.get(), HWND_TOP, p.left, p.top, p.right - p.left, p.bottom - p.top, SWP_SHOWWINDOW);
    return S_OK;
}

HRESULT FakeOleObject::Close(DWORD) {
    calls.push_back("Close");
    // Withdraws the object from the frame while the frame pointer is still held.
    if (frame_) frame_->SetActiveObject(nullptr, nullptr);
    frame_.reset();
    return S_OK;
}

HRESULT FakeOleObject::GetWindow(HWND* window) {
    *window = window_.get();
    return S_OK;
}

HRESULT FakeOleObject::InPlaceDeactivate() {
    calls.push_back("InPlaceDeactivate");
    if (in_place_site_) in_place_site_->OnInPlaceDeactivate();
    in_place_site_.reset();
    return S_OK;
}

HRESULT FakeOleObject::SetObjectRects(LPCRECT position, LPCRECT clip) {
    calls.push_back("SetObjectRects");
    object_rects_position = *position;
    object_rects_clip = *clip;
    return S_OK;
}

HRESULT FakeOleObject::TranslateAccelerator(LPMSG message) {
    calls.push_back("TranslateAccelerator");
    return message->message == WM_KEYDOWN && message->wParam == VK_F5 ? S_OK : S_FALSE;
}

void FakeOleObject::ActivateUi() {
    if (frame_) frame_->SetActiveObject(this, L"fake");
}

void FakeOleObject::RequestPosition(const RECT& position) {
    if (in_place_site_) in_place_site_->OnPosRectChange(&position);
}

ULONG FakeOleObject::ReleaseWatchedSite() {
    IUnknown* site = watched_site_.get();
    // The extra reference keeps the site alive across the reset, so the last Release can return
    // the true remainder. Needs an earlier SetClientSite with a site.
    site->AddRef();
    watched_site_.reset();
    return site->Release();
}

}  // namespace browser_test
