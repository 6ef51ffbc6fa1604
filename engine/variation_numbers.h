// The numbers that choose between a production's alternatives, and the choice a number makes. Both
// are integer arithmetic of our own, so every build on every machine chooses the same:
//
// Generation g (1 rewrites the axiom) of a rule set seeded with s draws from SplitMix64 started in
// the state s * 2^32 + g: each draw adds 0x9E3779B97F4A7C15 to the state and mixes it (below). Each
// occurrence of a letter with alternatives takes the next number, left to right through the text that
// generation rewrites.
//
// With the weights in millionths W1..Wn and their total T, a number x picks the first alternative i
// with t < W1 + ... + Wi, where t = floor(x * T / 2^64) (the high half of the 128-bit product).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/production_alternatives.h"

class CVariationNumbers {
  public:
    static constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15u;

    CVariationNumbers(std::uint32_t seed, std::uint32_t generation)
        : m_state((static_cast<std::uint64_t>(seed) << 32) | generation) {}

    std::uint64_t Next() { return Mix(m_state += kGamma); }

    static constexpr std::uint64_t Mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

  private:
    std::uint64_t m_state;
};

class CWeightedPick {
  public:
    CWeightedPick() = default;  // picks 0
    explicit CWeightedPick(const std::vector<CAlternative>& alternatives);

    // The alternative's index, from 0.
    std::size_t Pick(std::uint64_t x) const {
        const std::uint8_t known = m_byTopByte[x >> 56];
        return known != kStraddles ? known : Search(x);
    }

  private:
    static constexpr std::uint8_t kStraddles = 0xFF;  // never an index: at most 255 alternatives

    std::size_t Search(std::uint64_t x) const;
    std::size_t IndexOf(std::uint64_t t) const;

    std::vector<std::uint64_t> m_ends;  // W1, W1 + W2, ..., T
    // The pick of every number whose top byte is the index, where all of them pick the same.
    std::array<std::uint8_t, 256> m_byTopByte{};
};
