/*
 * Checks how text is split into lines for a box of a given pixel width, with a fixed measure so
 * that the expected breaks can be worked out by hand. Each case passes through one helper, which
 * calls the breaker and copies the resulting pieces into strings that compare by content.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/line_breaker.h"

namespace {

// Full-width characters 16 pixels wide, ASCII 8: the label font's proportions.
class FixedAdvance final : public runtime::TextMeasure {
public:
    int Width(std::u16string_view text) const override {
        int width = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Skipping the high half makes a surrogate pair 16 wide, not 32, so U+20000 exactly
            // fills the box of 16 below.
            if (text[i] >= 0xD800 && text[i] <= 0xDBFF) continue;  // counted with its low half
            // For example, "改500MB" is 16 + 5 * 8 = 56 wide; the next full-width character would
            // make 72, so a box of 64 breaks before it.
            width += text[i] < 0x80 ? 8 : 16;
        }
        return width;
    }
};

std::vector<std::u16string> Lines(std::u16string_view text, int width) {
    const auto views = runtime::BreakLines(text, width, FixedAdvance{});
    return {views.begin(), views.end()};
}

using LineList = std::vector<std::u16string>;

// Six full-width characters fill 96 exactly. At 95 the sixth no longer fits, so five stay, 80
// wide, and one moves down.
TEST(LineBreaker, BreaksAtTheBoxWidthAndAtEveryLineBreak) {
    const struct {
        const char* what;
        std::u16string_view text;
        int width;
        LineList lines;
    } cases[] = {
        {"notice in its box", u"更新的时候再更新更多功能", 96, {u"更新的时候再", u"更新更多功能"}},
        {"exact fit stays on one line", u"更新的时候再", 96, {u"更新的时候再"}},
        {"one pixel short", u"更新的时候再", 95, {u"更新的时候", u"再"}},
        {"mixed ASCII and full width", u"改500MB的礼包", 64, {u"改500MB", u"的礼包"}},
        {"empty lines kept", u"例子\r\n\r\n\r\n例：", 96, {u"例子", u"", u"", u"例："}},
        {"trailing breaks give empty lines", u"就行了\r\n\r\n", 96, {u"就行了", u"", u""}},
        {"lone CR or LF is no break", u"a\rb\nc", 96, {u"a\rb\nc"}},
        {"empty text is one empty line", u"", 96, {u""}},
        {"a character wider than the box still shows", u"更新", 10, {u"更", u"新"}},
        {"surrogate pair never split", u"更\U00020000新", 16, {u"更", u"\U00020000", u"新"}},
        {"wrapped paragraph then break", u"更新的时候再更\r\n新", 96, {u"更新的时候再", u"更", u"新"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

}  // namespace
