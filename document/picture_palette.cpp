#include "document/picture_palette.h"

namespace {

constexpr std::size_t kMostColours = 256;

// An open-addressing table from a colour (0xRRGGBB) to its index, with twice as many slots as colours.
class CColourIndexTable {
  public:
    CColourIndexTable() { m_slots.fill(kEmpty); }

    // The colour's index, a new one when it is new; -1 once the table holds kMostColours others.
    int IndexOf(std::uint32_t colour, SIndexedPicture& out) {
        std::uint32_t slot = (colour * 0x9E3779B1u) >> (32 - kSlotBits);
        while (m_slots[slot] != kEmpty) {
            if (static_cast<std::uint32_t>(m_slots[slot]) == colour)
                return static_cast<int>((m_slots[slot] >> 32) - 1);
            slot = (slot + 1) & (kSlots - 1);
        }
        if (out.colours.size() == kMostColours)
            return -1;
        const auto index = static_cast<std::uint32_t>(out.colours.size());
        out.colours.push_back(
            {static_cast<BYTE>(colour >> 16), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour)});
        m_slots[slot] = (std::uint64_t{index + 1} << 32) | colour;
        return static_cast<int>(index);
    }

  private:
    static constexpr int kSlotBits = 9;
    static constexpr std::uint32_t kSlots = 1u << kSlotBits;
    static constexpr std::uint64_t kEmpty = 0;  // a used slot holds its index + 1 above the colour
    std::array<std::uint64_t, kSlots> m_slots;
};

}  // namespace

std::optional<SIndexedPicture> IndexPictureColours(const SPictureRows& picture) {
    SIndexedPicture out;
    out.indices.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    CColourIndexTable table;
    std::uint32_t lastColour = 0xFFFFFFFFu;  // no colour: the first pixel looks itself up
    std::uint8_t lastIndex = 0;
    std::uint8_t* index = out.indices.data();
    for (int y = 0; y < picture.height; ++y) {
        const BYTE* pixel = picture.Row(y);
        for (int x = 0; x < picture.width; ++x, pixel += picture.bytesPerPixel) {
            const std::uint32_t colour =
                (std::uint32_t{pixel[2]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[0];
            if (colour != lastColour) {
                const int found = table.IndexOf(colour, out);
                if (found < 0)
                    return {};
                lastColour = colour;
                lastIndex = static_cast<std::uint8_t>(found);
            }
            *index++ = lastIndex;
        }
    }
    return out;
}
