// Our container towards an in-place object: what it hands over, how it
// forwards moves and keys, and that taking it down leaves no reference on
// either side.

#include "platform/win32/ole_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_ole_object.h"
#include "test_support.h"

namespace browser_test {
namespace {

constexpr RECT kPlace{-16, -72, 976, 568};

// RECT has no equality of its own. The tests write EXPECT_TRUE(a == b) because EXPECT_EQ compares
// inside gtest's namespace, where this operator is not found.
bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }

class InPlaceEmbeddingTest : public testing::Test {
protected:
    std::unique_ptr<win32::InPlaceEmbedding> Embed() {
        // The fake is a fixture member, not a heap object: its Release only counts down, so the
        // references taken here never delete it.
        return win32::InPlaceEmbedding::Embed(win32::ComPtr<IOleObject>::Retain(&object_), host_.get(), kPlace);
    }

    MSG KeyMessage(UINT message, WPARAM key) const {
        MSG result{};
        result.hwnd = object_.window();
        result.message = message;
        result.wParam = key;
        return result;
    }

    RECT HostClientRect() const {
        RECT client;
        GetClientRect(host_.get(), &client);
        return client;
    }

    // Declared before the object so that it is destroyed after it: the fake's window is a child of
    // this one and would otherwise go down with its parent first.
    HostWindow host_{HostWindow::kHidden};
    FakeOleObject object_;
};

TEST_F(InPlaceEmbeddingTest, ActivatesInPlaceWithThePlaceClippedToTheParent) {
    const auto embedding = Embed();
    ASSERT_TRUE(embedding);

    EXPECT_EQ(object_.calls, (std::vector<std::string>{"SetClientSite", "DoVerb"}));
    EXPECT_TRUE(object_.context_position == kPlace);
    // The clip is the host's whole client area, starting at (0, 0), although the place itself
    // starts left of and above it.
    EXPECT_TRUE(object_.context_clip == HostClientRect());
    EXPECT_EQ(object_.context_frame_info.hwndFrame, host_.get());
    EXPECT_FALSE(object_.context_frame_info.fMDIApp);
    EXPECT_EQ(embedding->window(), object_.window());
}

TEST_F(InPlaceEmbeddingTest, PutsTheObjectsWindowBelowItsSiblings) {
    HWND sibling = CreateWindowExW(0, L"BUTTON", L"above", WS_CHILD | WS_VISIBLE, 0, 552, 960, 96, host_.get(),
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
    const auto embedding = Embed();
    ASSERT_TRUE(embedding);

    // The fake raises its window to the top as the last step of DoVerb, so finding it at the
    // bottom shows that Embed lowers it after activation. The fake also creates it without
    // WS_CLIPSIBLINGS, so that style must come from the container.
    EXPECT_EQ(GetWindow(sibling, GW_HWNDLAST), object_.window());
    EXPECT_TRUE(GetWindowLongPtrW(object_.window(), GWL_STYLE) & WS_CLIPSIBLINGS);
}

TEST_F(InPlaceEmbeddingTest, AnswersAMoveRequestWithTheNewPlace) {
    const auto embedding = Embed();
    ASSERT_TRUE(embedding);
    const RECT moved{-20, -80, 1000, 600};

    // The request goes through OnPosRectChange on the site kept by DoVerb, and the answer must
    // arrive before that call returns, as no messages are pumped here.
    object_.RequestPosition(moved);

    EXPECT_EQ(object_.calls.back(), "SetObjectRects");
    EXPECT_TRUE(object_.object_rects_position == moved);
    EXPECT_TRUE(object_.object_rects_clip == HostClientRect());
}

TEST_F(InPlaceEmbeddingTest, OffersKeysToTheActiveObjectOnly) {
    const auto embedding = Embed();
    ASSERT_TRUE(embedding);
    MSG f5 = KeyMessage(WM_KEYDOWN, VK_F5);
    EXPECT_FALSE(embedding->TranslateAccelerator(f5)) << "offered before the object was UI-active";

    object_.ActivateUi();
    object_.calls.clear();
    struct Case {
        UINT message;
        WPARAM key;
        bool taken;
        bool offered;
    };
    // The fake logs each message it is offered but takes only F5, which separates the two flags:
    // 'A' is offered and comes back untaken, while a mouse move must not reach the object at all.
    for (const Case& c : {Case{WM_KEYDOWN, VK_F5, true, true}, Case{WM_KEYDOWN, 'A', false, true},
                          Case{WM_CHAR, 'a', false, true}, Case{WM_MOUSEMOVE, 0, false, false},
                          Case{WM_LBUTTONDOWN, 0, false, false}}) {
        object_.calls.clear();
        MSG message = KeyMessage(c.message, c.key);
        EXPECT_EQ(embedding->TranslateAccelerator(message), c.taken) << "message " << c.message;
        EXPECT_EQ(!object_.calls.empty(), c.offered) << "message " << c.message;
    }
}

TEST_F(InPlaceEmbeddingTest, TakingItDownClosesTheObjectAndFreesBothSides) {
    auto embedding = Embed();
    ASSERT_TRUE(embedding);
    // Makes the object the frame's active one, so that taking down also has to drop what the frame
    // holds.
    object_.ActivateUi();
    object_.calls.clear();

    embedding.reset();

    // The order matters to the fake: InPlaceDeactivate still needs its in-place site, Close still
    // needs its frame, and the window goes only with the site.
    EXPECT_EQ(object_.calls, (std::vector<std::string>{"InPlaceDeactivate", "Close", "SetClientSite(null)"}));
    EXPECT_FALSE(object_.window());
    EXPECT_EQ(object_.references(), 0) << "the container kept a reference to the object";
    EXPECT_EQ(object_.ReleaseWatchedSite(), 0u) << "the site outlived the container";
}

TEST_F(InPlaceEmbeddingTest, AFailedActivationGivesTheSiteBack) {
    object_.do_verb_result = E_FAIL;

    EXPECT_FALSE(Embed());

    // Only the last call is checked, so other clean-up calls may come between the failed DoVerb
    // and this one.
    EXPECT_EQ(object_.calls.back(), "SetClientSite(null)");
    EXPECT_EQ(object_.references(), 0);
    EXPECT_EQ(object_.ReleaseWatchedSite(), 0u);
}

}  // namespace
}  // namespace browser_test
