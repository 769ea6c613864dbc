#pragma once

#include <string_view>
#include <vector>

namespace runtime {

// Measures the width in pixels of a run of text as the label's font draws it.
class TextMeasure {
public:
    virtual int Width(std::u16string_view text) const = 0;

protected:
    ~TextMeasure() = default;
};

// Breaks a label's text into the lines it shows: at every CR LF pair, and
// wherever the next character would pass the box's width. Chinese text has no
// spaces, so a line may break between any two characters (never inside a
// surrogate pair). Empty lines are kept; a line holds at least one character.
std::vector<std::u16string_view> BreakLines(std::u16string_view text, int box_width,
                                            const TextMeasure& measure);

}  // namespace runtime
