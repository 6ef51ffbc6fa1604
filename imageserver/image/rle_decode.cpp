#include "imageserver/image/rle_decode.h"

namespace {

// The position of the decoder in the target: stored row (0 = bottom line) and pixel.
class RlePen {
  public:
    RlePen(const RleTarget& target, int bits)
        : m_target(target), m_rowPixels(static_cast<std::uint64_t>(target.stride) * 8 / bits) {}

    // Writes one pixel of `bits` bits and moves right; false when it would leave the stored row or
    // the picture. Encoders may fill a row's padding, so a run may reach past the width as far as
    // the stored row goes.
    bool Put(int bits, BYTE value) {
        if (m_row >= m_target.height || m_x >= m_rowPixels)
            return false;
        BYTE* row = m_target.rows + static_cast<std::size_t>(m_target.stride) * m_row;
        if (bits == 8) {
            row[m_x] = value;
        } else {
            BYTE& b = row[m_x / 2];
            b = (m_x % 2 == 0) ? static_cast<BYTE>((b & 0x0F) | (value << 4))
                               : static_cast<BYTE>((b & 0xF0) | (value & 0x0F));
        }
        ++m_x;
        return true;
    }

    void EndOfLine() {
        ++m_row;
        m_x = 0;
    }

  private:
    const RleTarget& m_target;
    std::uint64_t m_rowPixels;
    int m_row = 0;
    std::uint64_t m_x = 0;
};

// One pixel of a literal run or an encoded run: for 4 bits the k-th pixel takes the high nibble of
// its byte when k is even.
BYTE Nibble(BYTE byte, int k) {
    return (k % 2 == 0) ? static_cast<BYTE>(byte >> 4) : static_cast<BYTE>(byte & 0x0F);
}

RleOutcome Decode(const BYTE* src, std::size_t srcBytes, const RleTarget& target, int bits) {
    RlePen pen(target, bits);
    std::size_t at = 0;
    while (at + 2 <= srcBytes) {
        const BYTE count = src[at];
        const BYTE value = src[at + 1];
        at += 2;
        if (count > 0) {
            for (int k = 0; k < count; ++k)
                if (!pen.Put(bits, bits == 8 ? value : Nibble(value, k)))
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
                for (int k = 0; k < value; ++k) {
                    const BYTE pixel = bits == 8 ? src[at + k] : Nibble(src[at + k / 2], k);
                    if (!pen.Put(bits, pixel))
                        return RleOutcome::Broken;
                }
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
