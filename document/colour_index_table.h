// CColourIndexTable: up to 256 colours (0xRRGGBB) of a picture, each with its index in the order they
// were added; an open-addressing table with twice as many slots as colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/types.h"

class CColourIndexTable {
  public:
    static constexpr std::size_t kMostColours = 256;

    CColourIndexTable() { m_slots.fill(kEmpty); }

    // The colour's index, a new one when it is new; -1 for a new colour once the table is full.
    int IndexOf(std::uint32_t colour) {
        std::uint32_t slot = (colour * 0x9E3779B1u) >> (32 - kSlotBits);
        while (m_slots[slot] != kEmpty) {
            if (static_cast<std::uint32_t>(m_slots[slot]) == colour)
                return static_cast<int>((m_slots[slot] >> 32) - 1);
            slot = (slot + 1) & (kSlots - 1);
        }
        if (m_colours.size() == kMostColours)
            return -1;
        const auto index = static_cast<std::uint32_t>(m_colours.size());
        m_colours.push_back(
            {static_cast<BYTE>(colour >> 16), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour)});
        m_slots[slot] = (std::uint64_t{index + 1} << 32) | colour;
        return static_cast<int>(index);
    }

    // Red, green, blue of each colour, by index.
    const std::vector<std::array<BYTE, 3>>& Colours() const { return m_colours; }

  private:
    static constexpr int kSlotBits = 9;
    static constexpr std::uint32_t kSlots = 1u << kSlotBits;
    static constexpr std::uint64_t kEmpty = 0;  // a used slot holds its index + 1 above the colour
    std::array<std::uint64_t, kSlots> m_slots;
    std::vector<std::array<BYTE, 3>> m_colours;
};
