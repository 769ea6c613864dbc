#pragma once

#include <cstdint>
#include <vector>

#include "skin_content.h"

namespace skin_generator {

// Raw LZMA1 without end marker, with the options every skin is coded with.
std::vector<std::uint8_t> EncodeRawLzma(const std::vector<std::uint8_t>& content);

// The stored skin: ".SHE", 0, 3, the unpacked size, the LZMA properties and
// the coded content.
std::vector<std::uint8_t> StoreSkin(const std::vector<std::uint8_t>& content);

// Skin `number` (1 to 33) as it is committed, from its entry in kTunings.
std::vector<std::uint8_t> BuildStoredSkin(int number);

// All 33, built on as many threads as the machine has; element n is skin n + 1.
std::vector<std::vector<std::uint8_t>> BuildAllStoredSkins();

// Looks for a tuning that gives skin `number` its catalogue byte count.
// Deterministic: the same liblzma gives the same answer on every machine.
// Returns false when none of the seeds it tries fits.
bool SearchTuning(int number, Tuning& found);

}  // namespace skin_generator
