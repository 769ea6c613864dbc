/*
 * Splits the text at line breaks, then fills each paragraph's lines greedily, character by
 * character, against the measured width. The lines are views into the caller's text, which must
 * outlive them.
 */
#include "platform/runtime/line_breaker.h"

namespace runtime {

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Length of the character that starts at `at`, in UTF-16 units.
std::size_t CharacterLength(std::u16string_view text, std::size_t at) {
    // A high surrogate that ends the text counts as 1, so no length runs past the end.
    return at + 1 < text.size() && IsHighSurrogate(text[at]) ? 2 : 1;
}

void BreakParagraph(std::u16string_view paragraph, int box_width, const TextMeasure& measure,
                    std::vector<std::u16string_view>& lines) {
    do {
        // Taken unmeasured, so even a box of width 0 uses up text and the loop ends.
        std::size_t end = CharacterLength(paragraph, 0);
        while (end < paragraph.size()) {
            const std::size_t next = end + CharacterLength(paragraph, end);
            // An exact fit stays: at 10 pixels a character, a box of 30 splits "abcdefg" into
            // "abc", "def", "g".
            if (measure.Width(paragraph.substr(0, next)) > box_width) break;
            end = next;
        }
        lines.push_back(paragraph.substr(0, end));
        paragraph.remove_prefix(end);
    } while (!paragraph.empty());
}

}  // namespace

std::vector<std::u16string_view> BreakLines(std::u16string_view text, int box_width,
                                            const TextMeasure& measure) {
    std::vector<std::u16string_view> lines;
    for (;;) {
        const std::size_t line_break = text.find(kLineBreak);
        const std::u16string_view paragraph = text.substr(0, line_break);
        if (paragraph.empty()) {
            lines.push_back(paragraph);
        } else {
            BreakParagraph(paragraph, box_width, measure, lines);
        }
        // Tested after the push, so "a\r\n" gives "a" and an empty line, and empty text one empty
        // line.
        if (line_break == std::u16string_view::npos) break;
        text.remove_prefix(line_break + kLineBreak.size());
    }
    return lines;
}

}  // namespace runtime
