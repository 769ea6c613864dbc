// The WebBrowser control: created in process, embedded in place through our
// container, sent to its start page at once.

#include "platform/win32/browser_control.h"

#include <string>
#include <utility>

#include "platform/win32/com.h"
#include "platform/win32/ole_container.h"

#include <exdisp.h>

namespace win32 {
namespace {

constexpr int kReloadCommand = 4;

class WebBrowserControl final : public BrowserControl {
public:
    WebBrowserControl(ComPtr<IWebBrowser2> browser, std::unique_ptr<InPlaceEmbedding> embedding,
                      std::wstring start_page)
        : browser_(std::move(browser)), embedding_(std::move(embedding)), start_page_(std::move(start_page)) {}

    void Command(int command) override {
        if (command == kReloadCommand) Reload();
    }

    bool TranslateAccelerator(MSG& message) override { return embedding_->TranslateAccelerator(message); }

    // The navigation is queued: it runs from the thread's message loop.
    void Navigate(const wchar_t* address, LONG flags) const {
        const UniqueBstr url(address);
        VARIANT url_argument;
        VariantInit(&url_argument);
        V_VT(&url_argument) = VT_BSTR;
        V_BSTR(&url_argument) = url.get();  // still owned by `url`
        VARIANT flags_argument;
        VariantInit(&flags_argument);
        V_VT(&flags_argument) = VT_I4;
        V_I4(&flags_argument) = flags;
        VARIANT none;
        VariantInit(&none);
        browser_->Navigate2(&url_argument, &flags_argument, &none, &none, &none);
    }

private:
    // Refreshing needs a loaded document. Without one (the first load has not
    // finished or has failed) the page is requested again, so that the reload
    // always retries the game.
    void Reload() const {
        if (SUCCEEDED(browser_->Refresh())) return;
        UniqueBstr location;
        browser_->get_LocationURL(location.put());
        Navigate(location.empty() ? start_page_.c_str() : location.get(), navNoReadFromCache);
    }

    ComPtr<IWebBrowser2> browser_;
    // Declared after browser_: the embedding is taken down first, while the
    // browser is still referenced.
    std::unique_ptr<InPlaceEmbedding> embedding_;
    std::wstring start_page_;
};

}  // namespace

std::unique_ptr<BrowserControl> BrowserControl::Create(HWND parent, const RECT& rect, const wchar_t* start_page) {
    ComPtr<IWebBrowser2> browser;
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWebBrowser2),
                                browser.put_void())))
        return nullptr;
    auto embedding = InPlaceEmbedding::Embed(browser.As<IOleObject>(), parent, rect);
    if (!embedding) return nullptr;
    // Script errors on the game's page raise no dialogs. Set once the control
    // has its site, which it may ask for this setting when it gets one.
    browser->put_Silent(VARIANT_TRUE);
    auto control = std::make_unique<WebBrowserControl>(std::move(browser), std::move(embedding), start_page);
    control->Navigate(start_page, 0);
    return control;
}

}  // namespace win32
