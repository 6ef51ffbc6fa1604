// How a value sits in a stored row, by bit count: 1 bit (leftmost pixel in the most significant
// bit), 4 bits (even pixels in the high nibble), 8, 16 (little-endian word), 24 (blue, green, red:
// B + G x 256 + R x 65536) and 32 bits (little-endian word). The forms with the bit count as a
// template argument are for loops that decide the bit count once.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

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
// whole bytes between the ends of a run of 1 or 4 bits at once, a run of whole bytes per pixel in
// 8-byte words of the pixels' repeating pattern. The words take a few shifts to make, so that the fill
// of a handful of short runs (a wide pen on a short line) costs little more than their stores.
template <int kBitCount>
class TValueFill {
  public:
    explicit TValueFill(int value) : m_value(value) {
        if constexpr (kBitCount >= 16)
            MakeWords(static_cast<std::uint32_t>(value) & kPixelMask, std::make_index_sequence<kWords>());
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
            const std::size_t bytes = (static_cast<std::size_t>(xTo - xFrom) + 1) * kBytes;
            if (bytes < 8) {
                for (int x = xFrom; x <= xTo; ++x) StoreValueOf<kBitCount>(row, x, m_value);
                return;
            }
            // Whole periods in 16-byte stores, then the words of the part left, each read at a constant
            // index so that it can stay in a register; the last word ends where the run ends, over
            // bytes the word before it may have written already.
            std::size_t k = 0;
            for (; k + 2 * sizeof m_words <= bytes; k += 2 * sizeof m_words) {
                std::memcpy(out + k, m_words, sizeof m_words);
                std::memcpy(out + k + sizeof m_words, m_words, sizeof m_words);
            }
            if (k + sizeof m_words <= bytes) {
                std::memcpy(out + k, m_words, sizeof m_words);
                k += sizeof m_words;
            }
            const std::size_t rest = bytes - k;
            if (rest >= 8)
                StoreWord(out + k, m_words[0]);
            if (rest >= 16)
                StoreWord(out + k + 8, m_words[1]);
            if (rest >= 24)
                StoreWord(out + k + 16, m_words[2]);
            if (rest >= 32)
                StoreWord(out + k + 24, m_words[3]);
            if (rest >= 40)
                StoreWord(out + k + 32, m_words[4]);
            if (rest % 8 != 0)
                StoreWord(out + bytes - 8, m_words[5]);
        }
    }

  private:
    static constexpr std::size_t kBytes = kBitCount >= 8 ? kBitCount / 8 : 1;
    // The pattern repeats every 48 bytes, 16 pixels of 3 bytes.
    static constexpr std::size_t kWords = kBitCount >= 16 ? 6 : 1;
    static constexpr std::uint64_t kPixelMask = kBitCount >= 32 ? 0xFFFFFFFFu : (1u << kBitCount) - 1;

    // Word j starts at byte 8 j % kBytes of a pixel: the rest of that pixel, then whole pixels (pixel
    // times kRepeat puts one at every kBytes bytes). Any 8 bytes of a run are the word of the byte
    // of its pixel they start at: the last word of a run, which starts 8 bytes before the end of a
    // pixel, is word 5. Each is spelled out at compile time; little-endian, swapped on a big-endian
    // processor.
    template <std::size_t... j>
    void MakeWords(std::uint64_t pixel, std::index_sequence<j...> /*words*/) {
        const std::uint64_t pixels = pixel * kRepeat;
        const auto word = [pixel, pixels](std::size_t phase) {
            const std::uint64_t w = (pixel >> (8 * phase)) | (pixels << (8 * (kBytes - phase)));
            if constexpr (std::endian::native == std::endian::big)
                return __builtin_bswap64(w);
            return w;
        };
        ((m_words[j] = word(8 * j % kBytes)), ...);
    }
    static void StoreWord(BYTE* at, std::uint64_t word) { std::memcpy(at, &word, sizeof word); }
    static constexpr std::uint64_t Repeat() {
        std::uint64_t r = 0;
        for (std::size_t shift = 0; shift < 64; shift += 8 * kBytes) r |= std::uint64_t{1} << shift;
        return r;
    }
    static constexpr std::uint64_t kRepeat = Repeat();

    int m_value;
    std::uint64_t m_words[kWords] = {};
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
