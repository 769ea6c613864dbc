// Written by `skin_generator search`; do not edit.
#include "skin_tunings.h"

namespace skin_generator {

// {grain, seed, grainy pixels} per skin.
const std::array<Tuning, kSkinCount> kTunings = {{
    {0, 3, 21395},  // skin 1
    {1, 2, 12763},  // skin 2
    {0, 1, 34052},  // skin 3
    {1, 2, 22941},  // skin 4
    {0, 1, 11929},  // skin 5
    {6, 4, 34912},  // skin 6
    {0, 1, 17150},  // skin 7
    {0, 2, 19643},  // skin 8
    {2, 1, 17387},  // skin 9
    {6, 4, 11136},  // skin 10
    {4, 1, 34965},  // skin 11
    {0, 3, 12319},  // skin 12
    {3, 4, 33413},  // skin 13
    {1, 1, 23840},  // skin 14
    {0, 1, 11148},  // skin 15
    {2, 1, 30364},  // skin 16
    {1, 3, 42821},  // skin 17
    {0, 5, 34367},  // skin 18
    {0, 1, 10137},  // skin 19
    {3, 1, 24469},  // skin 20
    {0, 1, 18215},  // skin 21
    {0, 1, 26839},  // skin 22
    {4, 6, 39720},  // skin 23
    {1, 1, 38502},  // skin 24
    {2, 2, 58810},  // skin 25
    {6, 1, 20903},  // skin 26
    {2, 2, 41959},  // skin 27
    {4, 1, 17625},  // skin 28
    {2, 1, 30992},  // skin 29
    {3, 3, 24322},  // skin 30
    {4, 2, 42655},  // skin 31
    {6, 3, 28963},  // skin 32
    {1, 1, 28071},  // skin 33
}};

}  // namespace skin_generator
