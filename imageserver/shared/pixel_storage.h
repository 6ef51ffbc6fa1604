// How a value sits in a stored row, by bit count: 1 bit (leftmost pixel in the most significant
// bit), 4 bits (even pixels in the high nibble), 8, 16 (little-endian word), 24 (blue, green, red:
// B + G x 256 + R x 65536) and 32 bits (little-endian word). The forms with the bit count as a
// template argument are for loops that decide the bit count once.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/types.h"

// The value of pixel x.
template <int kBitCount>
inline int LoadValueOf(const BYTE* row, int x) {
    const auto ux = static_cast<std::size_t>(x);
    if constexpr (kBitCount == 1) {
        return (row[ux >> 3] >> (7 - (ux & 7))) & 1;
    } else if constexpr (kBitCount == 4) {
        return (ux & 1) ? (row[ux >> 1] & 0x0F) : (row[ux >> 1] >> 4);
    } else if constexpr (kBitCount == 8) {
        return row[ux];
    } else if constexpr (kBitCount == 16) {
        return row[2 * ux] | (row[2 * ux + 1] << 8);
    } else if constexpr (kBitCount == 24) {
        if constexpr (std::endian::native == std::endian::little) {
            std::uint16_t low;  // blue and green in one load
            std::memcpy(&low, row + 3 * ux, sizeof(low));
            return low | (row[3 * ux + 2] << 16);
        }
        return row[3 * ux] | (row[3 * ux + 1] << 8) | (row[3 * ux + 2] << 16);
    } else {
        static_assert(kBitCount == 32);
        std::uint32_t v;
        std::memcpy(&v, row + 4 * ux, sizeof(v));
        return static_cast<int>(v);
    }
}

// Stores value at pixel x, cut to the bit count (1 bit stores 1 for any value that is not 0).
template <int kBitCount>
inline void StoreValueOf(BYTE* row, int x, int value) {
    const auto ux = static_cast<std::size_t>(x);
    const auto v = static_cast<std::uint32_t>(value);
    if constexpr (kBitCount == 1) {
        const BYTE bit = static_cast<BYTE>(0x80 >> (ux & 7));
        BYTE& b = row[ux >> 3];
        b = v != 0 ? static_cast<BYTE>(b | bit) : static_cast<BYTE>(b & ~bit);
    } else if constexpr (kBitCount == 4) {
        BYTE& b = row[ux >> 1];
        b = (ux & 1) ? static_cast<BYTE>((b & 0xF0) | (v & 0x0F))
                     : static_cast<BYTE>((b & 0x0F) | ((v & 0x0F) << 4));
    } else if constexpr (kBitCount == 8) {
        row[ux] = static_cast<BYTE>(v);
    } else if constexpr (kBitCount == 16) {
        row[2 * ux] = static_cast<BYTE>(v);
        row[2 * ux + 1] = static_cast<BYTE>(v >> 8);
    } else if constexpr (kBitCount == 24) {
        if constexpr (std::endian::native == std::endian::little) {
            const auto low = static_cast<std::uint16_t>(v);  // blue and green in one store
            std::memcpy(row + 3 * ux, &low, sizeof(low));
        } else {
            row[3 * ux] = static_cast<BYTE>(v);
            row[3 * ux + 1] = static_cast<BYTE>(v >> 8);
        }
        row[3 * ux + 2] = static_cast<BYTE>(v >> 16);
    } else {
        static_assert(kBitCount == 32);
        std::memcpy(row + 4 * ux, &v, sizeof(v));
    }
}

// Stores one value into runs of pixels of rows of the bit count, as StoreValueOf would one by one: the
// whole bytes between the ends of a run of 1 or 4 bits at once, a longer run of whole bytes per pixel
// from a block of stored pixels made once for every run.
template <int kBitCount>
class TValueFill {
  public:
    explicit TValueFill(int value) : m_value(value) {
        if constexpr (kBitCount >= 16) {
            for (int k = 0; k < kBlockPixels; ++k) StoreValueOf<kBitCount>(m_block, k, value);
        }
    }

    // Pixels xFrom .. xTo (inclusive, xFrom <= xTo) of the row.
    void Fill(BYTE* row, int xFrom, int xTo) const {
        if constexpr (kBitCount == 1 || kBitCount == 4) {
            constexpr int kPerByte = 8 / kBitCount;
            int x = xFrom;
            for (; x <= xTo && x % kPerByte != 0; ++x) StoreValueOf<kBitCount>(row, x, m_value);
            const int wholeEnd = (xTo + 1) / kPerByte * kPerByte;
            if (x < wholeEnd) {
                const auto v = static_cast<std::uint32_t>(m_value);
                const BYTE pattern =
                    kBitCount == 1 ? (v != 0 ? 0xFF : 0x00) : static_cast<BYTE>((v & 0x0F) * 0x11);
                std::memset(row + x / kPerByte, pattern, static_cast<std::size_t>((wholeEnd - x) / kPerByte));
                x = wholeEnd;
            }
            for (; x <= xTo; ++x) StoreValueOf<kBitCount>(row, x, m_value);
        } else if constexpr (kBitCount == 8) {
            std::memset(row + xFrom, m_value & 0xFF, static_cast<std::size_t>(xTo - xFrom) + 1);
        } else {
            BYTE* out = row + static_cast<std::size_t>(xFrom) * kBytes;
            std::size_t left = (static_cast<std::size_t>(xTo - xFrom) + 1) * kBytes;
            for (; left >= sizeof m_block; left -= sizeof m_block, out += sizeof m_block)
                std::memcpy(out, m_block, sizeof m_block);
            std::memcpy(out, m_block, left);
        }
    }

  private:
    static constexpr int kBlockPixels = 32;
    static constexpr std::size_t kBytes = kBitCount >= 8 ? kBitCount / 8 : 1;

    int m_value;
    BYTE m_block[kBitCount >= 16 ? kBlockPixels * kBytes : 1] = {};
};

// The same with the bit count decided per call; other bit counts read 0 and store nothing.
inline int LoadValue(const BYTE* row, int bitCount, int x) {
    switch (bitCount) {
        case 1:
            return LoadValueOf<1>(row, x);
        case 4:
            return LoadValueOf<4>(row, x);
        case 8:
            return LoadValueOf<8>(row, x);
        case 16:
            return LoadValueOf<16>(row, x);
        case 24:
            return LoadValueOf<24>(row, x);
        case 32:
            return LoadValueOf<32>(row, x);
        default:
            return 0;
    }
}

inline void StoreValue(BYTE* row, int bitCount, int x, int value) {
    switch (bitCount) {
        case 1:
            return StoreValueOf<1>(row, x, value);
        case 4:
            return StoreValueOf<4>(row, x, value);
        case 8:
            return StoreValueOf<8>(row, x, value);
        case 16:
            return StoreValueOf<16>(row, x, value);
        case 24:
            return StoreValueOf<24>(row, x, value);
        case 32:
            return StoreValueOf<32>(row, x, value);
        default:
            return;
    }
}

// Stores count values into pixels xStart .. xStart + count - 1 of a row of the bit count.
void StoreValueRun(BYTE* row, int bitCount, int xStart, const int* values, int count);
