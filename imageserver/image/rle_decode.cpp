#include "imageserver/image/rle_decode.h"

#include <algorithm>
#include <cstring>

namespace {

// The position of the decoder in the target: stored row (0 = bottom line) and pixel. A run is checked
// against the stored row once and then written whole.
class RlePen {
  public:
    RlePen(const RleTarget& target, int bits)
        : m_target(target), m_bits(bits), m_rowPixels(static_cast<std::uint64_t>(target.stride) * 8 / bits) {}

    // How many of `count` pixels fit from the pen to the end of the stored row; 0 past the last row.
    // Encoders may fill a row's padding, so a run may reach past the width as far as the stored row
    // goes.
    std::uint64_t Room(std::uint64_t count) const {
        if (m_row >= m_target.height)
            return 0;
        return std::min(count, m_rowPixels - m_x);
    }

    // Writes `count` pixels of `value` (8 bits) or of the two nibbles of `value` by turns, the high
    // one first (4 bits), and moves right; false when the run would leave the stored row or the
    // picture, after writing the part that fits.
    bool Run(BYTE value, int count) {
        const std::uint64_t room = Room(static_cast<std::uint64_t>(count));
        if (m_bits == 8) {
            std::memset(Row() + m_x, value, static_cast<std::size_t>(room));
            m_x += room;
        } else {
            for (std::uint64_t k = 0; k < room; ++k) PutNibble(k % 2 == 0 ? value >> 4 : value & 0x0F);
        }
        return room == static_cast<std::uint64_t>(count);
    }

    // Writes the `count` pixels stored in `pixels` (whole bytes, or nibbles high first) and moves
    // right; false as for Run.
    bool Literal(const BYTE* pixels, int count) {
        const std::uint64_t room = Room(static_cast<std::uint64_t>(count));
        if (m_bits == 8) {
            std::memcpy(Row() + m_x, pixels, static_cast<std::size_t>(room));
            m_x += room;
        } else {
            for (std::uint64_t k = 0; k < room; ++k)
                PutNibble(k % 2 == 0 ? pixels[k / 2] >> 4 : pixels[k / 2] & 0x0F);
        }
        return room == static_cast<std::uint64_t>(count);
    }

    void EndOfLine() {
        ++m_row;
        m_x = 0;
    }

  private:
    BYTE* Row() const { return m_target.rows + static_cast<std::size_t>(m_target.stride) * m_row; }

    // One 4-bit pixel at the pen, which is inside the stored row.
    void PutNibble(int value) {
        BYTE& b = Row()[m_x / 2];
        b = (m_x % 2 == 0) ? static_cast<BYTE>((b & 0x0F) | (value << 4))
                           : static_cast<BYTE>((b & 0xF0) | (value & 0x0F));
        ++m_x;
    }

    const RleTarget& m_target;
    const int m_bits;
    const std::uint64_t m_rowPixels;
    int m_row = 0;
    std::uint64_t m_x = 0;
};

RleOutcome Decode(const BYTE* src, std::size_t srcBytes, const RleTarget& target, int bits) {
    RlePen pen(target, bits);
    std::size_t at = 0;
    while (at + 2 <= srcBytes) {
        const BYTE count = src[at];
        const BYTE value = src[at + 1];
        at += 2;
        if (count > 0) {
            if (!pen.Run(value, count))
                return RleOutcome::Broken;
            continue;
        }
        switch (value) {
            case 0:
                pen.EndOfLine();
                break;
            case 1:
                return RleOutcome::Complete;
            case 2:
                return RleOutcome::Delta;
            default: {
                const std::size_t literalBytes = bits == 8 ? value : (value + 1u) / 2;
                const std::size_t paddedBytes = literalBytes + (literalBytes % 2);
                if (srcBytes - at < literalBytes)
                    return RleOutcome::Broken;
                if (!pen.Literal(src + at, value))
                    return RleOutcome::Broken;
                at += paddedBytes <= srcBytes - at ? paddedBytes : literalBytes;
                break;
            }
        }
    }
    return RleOutcome::Broken;
}

}  // namespace

RleOutcome DecodeRle8(const BYTE* src, std::size_t srcBytes, const RleTarget& target) {
    return Decode(src, srcBytes, target, 8);
}

RleOutcome DecodeRle4(const BYTE* src, std::size_t srcBytes, const RleTarget& target) {
    return Decode(src, srcBytes, target, 4);
}
