/*
 * Packs and unpacks single pixel values in a stored row, choosing the byte layout by bit count on
 * each call. Neither direction checks the row or the position, so the caller must keep x inside
 * the row.
 */
#include "imageserver/values/pixel_storage.h"

#include <cstring>

int LoadValue(const BYTE* row, int bitCount, int x) {
    switch (bitCount) {
        case 1:
            // Pixel 10 is in byte 1, shifted down by 7 - 2 = 5.
            return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 4:
            return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
        case 8:
            return row[x];
        case 16:
            return row[2 * x] | (row[2 * x + 1] << 8);
        case 24:
            return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
        case 32: {
            std::uint32_t v;
            // The copy works at any alignment of the row, and the widened index keeps 4 * x from
            // overflowing int.
            std::memcpy(&v, row + 4 * static_cast<std::size_t>(x), sizeof(v));
            return static_cast<int>(v);
        }
        default:
            return 0;
    }
}

void StoreValue(BYTE* row, int bitCount, int x, int value) {
    // Unsigned, so the shifts below also work on the bit pattern of a negative value.
    const auto v = static_cast<std::uint32_t>(value);
    switch (bitCount) {
        case 1: {
            const BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
            row[x >> 3] =
                v != 0 ? static_cast<BYTE>(row[x >> 3] | bit) : static_cast<BYTE>(row[x >> 3] & ~bit);
            break;
        }
        case 4: {
            BYTE& b = row[x >> 1];
            // Only one nibble changes: value 0x1C at pixel 5 puts 0xC in the low half of byte 2
            // and keeps pixel 4.
            b = (x & 1) ? static_cast<BYTE>((b & 0xF0) | (v & 0x0F))
                        : static_cast<BYTE>((b & 0x0F) | ((v & 0x0F) << 4));
            break;
        }
        case 8:
            row[x] = static_cast<BYTE>(v);
            break;
        case 16:
            row[2 * x] = static_cast<BYTE>(v);
            row[2 * x + 1] = static_cast<BYTE>(v >> 8);
            break;
        case 24:
            row[3 * x] = static_cast<BYTE>(v);
            row[3 * x + 1] = static_cast<BYTE>(v >> 8);
            row[3 * x + 2] = static_cast<BYTE>(v >> 16);
            break;
        case 32:
            std::memcpy(row + 4 * static_cast<std::size_t>(x), &v, sizeof(v));
            break;
        default:
            break;
    }
}
