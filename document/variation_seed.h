// The seed of a new variation: drawn from the system's source of randomness, never the one the
// document has, so that the command always draws another picture of the same rules.
#pragma once

#include <cstdint>

std::uint32_t NewVariationSeed(std::uint32_t current);
