/*
 * Redraws from std::random_device until the 32-bit value differs from the given seed.
 */
#include "document/variation_seed.h"

#include <random>

std::uint32_t NewVariationSeed(std::uint32_t current) {
    std::random_device source;
    std::uint32_t seed = current;
    while (seed == current) seed = static_cast<std::uint32_t>(source());
    return seed;
}
