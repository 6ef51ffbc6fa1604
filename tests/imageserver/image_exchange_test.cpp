// Handing bitmaps in and out (Attach, Detach, DetachDib, CopyFrom), palettes and IsCompatible.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "imageserver/core/image_palette.h"
#include "imageserver/core/palette_lookup.h"
#include "imageserver/core/sorted_palette.h"
#include "platform/com.h"
#include "tests/imageserver/orv_test_object.h"

using orvtest::HeaderBytes;
using orvtest::MallocBlock;
using orvtest::NewImage;
using orvtest::Ref;

namespace {

// The header asks for 2 x 2 pixels at 24 bits: 6 bytes a row, padded to 8, so the separate block
// of rows holds 16 bytes. They are numbered 0 to 15 so that a shifted or reordered row shows after
// packing.
TEST(Exchange, AttachWithSeparateRowsAndDetachDibPacksThem) {
    auto image = NewImage();
    BITMAPINFO* info = MallocBlock(HeaderBytes(2, 2, 24, BI_RGB));
    BYTE* rows = static_cast<BYTE*>(std::malloc(16));
    for (int k = 0; k < 16; ++k) rows[k] = static_cast<BYTE>(k);
    ASSERT_EQ(image->Attach(info, rows), S_OK);

    PIMGINFO packed = nullptr;
    // With header and rows in two blocks there is no single DIB to lend, so the call fails and the
    // null in packed stays.
    EXPECT_EQ(image->GetPackedDib(&packed), IMG_E_NOTPACKED);
    EXPECT_EQ(packed, nullptr);
    BYTE* bits = nullptr;
    ASSERT_EQ(image->GetBits(&bits), S_OK);
    // Attach takes over the caller's block instead of copying it, so GetBits gives back the same
    // address.
    EXPECT_EQ(bits, rows);

    ASSERT_EQ(image->DetachDib(&packed), S_OK);
    EXPECT_FALSE(image->IsCreated());
    // 40 header bytes and two rows of 8 make 56; the allocator may report more than was asked for.
    ASSERT_GE(DibBlockBytes(packed), 56u);
    EXPECT_EQ(packed->bmiHeader.biWidth, 2);
    // A 24-bit image with no colours in its header has no palette, so the rows begin right behind
    // the 40 header bytes.
    const BYTE* packedRows = reinterpret_cast<BYTE*>(packed) + 40;
    for (int k = 0; k < 16; ++k) EXPECT_EQ(packedRows[k], k);
    std::free(packed);  // one block, the caller's; both old blocks were freed by the object
}

// A created image is one packed block. Detach therefore returns the stored header pointer itself
// and a null bits pointer, which tells the caller that the rows lie in the same block.
TEST(Exchange, DetachHandsOutTheBlocksAsStored) {
    auto image = NewImage();
    ASSERT_EQ(image->Create(24, {3, 3}, 0, nullptr), S_OK);
    PIMGINFO stored = nullptr;
    image->GetInfo(&stored);
    PIMGINFO info = nullptr;
    // Starting from a non-null value proves that Detach writes the null itself. The refused call
    // before it must leave the image in place, or the second call would find nothing to hand out.
    BYTE* bits = reinterpret_cast<BYTE*>(1);
    EXPECT_EQ(image->Detach(nullptr, &bits), E_INVALIDARG);
    ASSERT_EQ(image->Detach(&info, &bits), S_OK);
    EXPECT_EQ(info, stored);
    EXPECT_EQ(bits, nullptr);
    EXPECT_FALSE(image->IsCreated());
    EXPECT_EQ(image->Detach(&info, &bits), IMG_E_EMPTY);
    // Detach passes ownership on, so the caller frees the block, and one free is enough for header
    // and rows.
    std::free(info);
}

TEST(Exchange, HandingBackItsOwnBlocksIsRefused) {
    auto image = NewImage();
    ASSERT_EQ(image->Create(24, {3, 3}, 0, nullptr), S_OK);
    PIMGINFO info = nullptr;
    // GetPackedDib only lends the pointer; the block still belongs to the image, so attaching it
    // again would make the object take over what it already owns.
    image->GetPackedDib(&info);
    EXPECT_EQ(image->AttachDib(info), E_INVALIDARG);
    EXPECT_EQ(image->Attach(info, nullptr), E_INVALIDARG);
    BITMAPINFO* block = MallocBlock(HeaderBytes(2, 2, 24, BI_RGB) + std::string(16, '\0'));
    // One allocation given as both header and rows is refused as well, because separate rows are
    // owned and freed as a block of their own.
    EXPECT_EQ(image->Attach(block, reinterpret_cast<BYTE*>(block)), E_INVALIDARG);
    // A refused Attach takes no ownership, so the block is still the test's to free.
    std::free(block);
    SIZE size{};
    EXPECT_EQ(image->GetSize(&size), S_OK);  // still the image it held
    EXPECT_EQ(size, (SIZE{3, 3}));
}

TEST(Exchange, AttachRefusesCoreHeadersAndRle) {
    auto image = NewImage();
    // The explicit length 12 is needed because the bytes contain zeros, at which a plain C string
    // would end.
    const std::string core = std::string("\x0C\0\0\0\x01\0\x01\0\x01\0\x18\0", 12) + std::string(4, '\0');
    BITMAPINFO* block = MallocBlock(core);
    EXPECT_EQ(image->Attach(block, nullptr), E_NOTIMPL);
    std::free(block);
    // The 1028 extra bytes cover 256 palette entries of 4 bytes and one padded 4-byte row. The
    // block is thus big enough for a plain 8-bit image, and the compression is what gets it
    // refused.
    block = MallocBlock(HeaderBytes(1, 1, 8, BI_RLE8) + std::string(1028, '\0'));
    EXPECT_EQ(image->Attach(block, nullptr), E_NOTIMPL);
    std::free(block);
    EXPECT_FALSE(image->IsCreated());
}

TEST(Exchange, CopyFromMakesAPackedCopyWithPalette) {
    const COLORREF entries[2] = {RGB(9, 8, 7), RGB(1, 2, 3)};
    auto source = NewImage();
    ASSERT_EQ(source->Create(4, {5, 2}, 2, entries), S_OK);
    BYTE* bits = nullptr;
    source->GetBits(&bits);
    // Five pixels at 4 bits need 3 bytes, padded to 4, so two rows take 8 bytes. The byte 0x10
    // stores the values 1 and 0, both inside the two-entry palette.
    std::memset(bits, 0x10, 8);

    auto copy = NewImage();
    ASSERT_EQ(copy->CopyFrom(source.get()), S_OK);
    BYTE* copied = nullptr;
    copy->GetBits(&copied);
    // The copy has to own rows of its own: equal bytes at another address. IsCompatible then
    // confirms that the palette came along.
    EXPECT_NE(copied, bits);
    EXPECT_EQ(std::memcmp(copied, bits, 8), 0);
    EXPECT_EQ(copy->IsCompatible(source.get()), S_OK);

    // Naming the object as its own source costs it its image: the call fails and the object is
    // empty afterwards, not unchanged.
    EXPECT_EQ(copy->CopyFrom(copy.get()), IMG_E_NOIMAGE);
    EXPECT_FALSE(copy->IsCreated());
    EXPECT_EQ(copy->CopyFrom(nullptr), E_INVALIDARG);
}

// One question to IsCompatible: own describes the image that is asked, src the one passed to it.
// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
struct Compat {
    const char* name;
    int ownDepth;
    std::vector<COLORREF> own;
    int srcDepth;
    std::vector<COLORREF> src;
    HRESULT result;
};

class Compatibility : public testing::TestWithParam<Compat> {};

TEST_P(Compatibility, DepthAndPaletteColours) {
    const Compat& c = GetParam();
    auto own = NewImage();
    auto src = NewImage();
    // The two sizes differ on purpose, 2 x 2 against 3 x 1, so an S_OK also shows that size plays
    // no part in the answer.
    own->Create(c.ownDepth, {2, 2}, static_cast<WORD>(c.own.size()), c.own.data());
    src->Create(c.srcDepth, {3, 1}, static_cast<WORD>(c.src.size()), c.src.data());
    EXPECT_EQ(own->IsCompatible(src.get()), c.result);
}

const COLORREF R = RGB(255, 0, 0), G = RGB(0, 255, 0), B = RGB(0, 0, 255);

// Order does not matter but the colours and their number do: {R, G, B} against {R, G, G} has equal
// counts yet lacks B, and {R, G} fails against {R, G, B} although both its colours are there.
// Without palettes, two 8-bit images do not match while two 24-bit ones do. S_FALSE counts as
// success for SUCCEEDED, so callers must compare with S_OK.
INSTANTIATE_TEST_SUITE_P(Cases, Compatibility,
                         testing::Values(Compat{"SameColoursOtherOrder", 8, {R, G, B}, 8, {B, R, G}, S_OK},
                                         Compat{"OneColourMissing", 8, {R, G, B}, 8, {R, G, G}, S_FALSE},
                                         Compat{"OtherCount", 8, {R, G}, 8, {R, G, B}, S_FALSE},
                                         Compat{"NoPaletteObject", 8, {}, 8, {}, S_FALSE},
                                         Compat{"TrueColour", 24, {}, 24, {}, S_OK},
                                         Compat{"OtherDepth", 24, {}, 8, {R}, S_FALSE},
                                         Compat{"FifteenAgainstSixteen", 15, {}, 16, {}, S_FALSE}),
                         [](const testing::TestParamInfo<Compat>& info) {
                             return std::string(info.param.name);
                         });

TEST(Compatibility, EmptySourceFailsWithItsCode) {
    auto own = NewImage();
    auto src = NewImage();
    own->Create(24, {1, 1}, 0, nullptr);
    // An empty source is an error with its own code, not the S_FALSE that means a mismatch.
    EXPECT_EQ(own->IsCompatible(src.get()), IMG_E_EMPTY);
    EXPECT_EQ(own->IsCompatible(nullptr), E_INVALIDARG);
}

// The first entry at the smallest squared distance, found entry by entry.
std::uint32_t EntryByEntry(const PALETTEENTRY* entries, std::uint32_t count, COLORREF clr) {
    std::uint32_t nearest = 0;
    // A negative value marks that no distance is known yet, so entry 0 is taken whatever its
    // distance.
    int smallest = -1;
    for (std::uint32_t k = 0; k < count; ++k) {
        // The bytes are widened to int before subtracting, so differences may be negative, and the
        // largest sum, 3 * 255 * 255 = 195075, fits easily.
        const int dr = entries[k].peRed - GetRValue(clr), dg = entries[k].peGreen - GetGValue(clr),
                  db = entries[k].peBlue - GetBValue(clr);
        // The strict comparison keeps the earlier entry on a tie; with <= the last one would win.
        if (smallest < 0 || dr * dr + dg * dg + db * db < smallest) {
            smallest = dr * dr + dg * dg + db * db;
            nearest = k;
        }
    }
    return nearest;
}

TEST(PaletteLookup, ACellKeepsTheFirstAnswer) {
    const COLORREF entries[3] = {RGB(0, 0, 0), RGB(1, 0, 0), RGB(7, 0, 0)};
    auto palette = CImagePalette::FromColors(entries, 3);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->NearestIndex(RGB(7, 0, 0)), 2u);  // direct search
    ASSERT_TRUE(palette->BuildLookup());
    // The order of these two questions matters. Red 1 is asked first and fills the cell with entry
    // 1, which red 7 then gets too, although entry 2 matches it exactly.
    EXPECT_EQ(palette->NearestIndex(RGB(1, 0, 0)), 1u);
    EXPECT_EQ(palette->NearestIndex(RGB(7, 0, 0)), 1u);  // same cell as red 1
    palette->DropLookup();
    EXPECT_EQ(palette->NearestIndex(RGB(7, 0, 0)), 2u);
    // Red 4 is 3 away from both red 1 and red 7, squared 9 each, and 16 from red 0, so entry 1
    // wins as the earlier of the two.
    EXPECT_EQ(palette->NearestIndex(RGB(4, 0, 0)), 1u);  // ties go to the first entry
}

// The nearest entry, by the search through all entries and by the one ordered by green, against a
// search entry by entry, on palettes of every size around the searches' chunks, whose few distinct
// colours give many ties and exact matches.
TEST(ImagePalette, NearestEntryIsTheFirstAtTheSmallestDistance) {
    // A fixed seed gives the same palettes and colours on every run, so a failure can be repeated.
    std::mt19937 random(5);
    for (std::uint32_t count : {1u, 2u, 63u, 64u, 65u, 127u, 128u, 200u, 256u}) {
        std::vector<PALETTEENTRY> entries(count);
        for (PALETTEENTRY& e : entries) {
            // Each channel is 0, 85, 170 or 255, which allows 64 colours, so palettes above 64
            // entries must contain repeats. The flags byte is random because it must not influence
            // the search.
            e = {static_cast<BYTE>(random() % 4 * 85), static_cast<BYTE>(random() % 4 * 85),
                 static_cast<BYTE>(random() % 4 * 85), static_cast<BYTE>(random())};
        }
        const CSortedPalette sorted(entries.data(), count);
        for (int n = 0; n < 300; ++n) {
            // The mask clears the top byte, leaving a plain red, green and blue value.
            const COLORREF clr = random() & 0xFFFFFF;
            const std::uint32_t expected = EntryByEntry(entries.data(), count, clr);
            ASSERT_EQ(NearestPaletteEntry(entries.data(), count, clr), expected)
                << count << " entries, " << clr;
            ASSERT_EQ(sorted.Nearest(clr), expected) << count << " entries, " << clr;
            const COLORREF entry =
                RGB(entries[n % count].peRed, entries[n % count].peGreen, entries[n % count].peBlue);
            // An exact match has distance 0, so the answer must be the first entry of that colour.
            // The loop needs no bound because it stops at n % count at the latest.
            std::uint32_t first = 0;
            while (RGB(entries[first].peRed, entries[first].peGreen, entries[first].peBlue) != entry) ++first;
            ASSERT_EQ(NearestPaletteEntry(entries.data(), count, entry), first) << count << " entries";
            ASSERT_EQ(sorted.Nearest(entry), first) << count << " entries";
        }
    }
}

// Spread palettes with repeated entries (ties between far-apart numbers) against a grid of colours
// through all of red, green and blue, asked directly and through the lookup, whose cells answer
// as for the first colour that fell into them.
TEST(PaletteLookup, AGridOfColoursFindsTheFirstNearestEntry) {
    for (std::uint32_t count : {3u, 100u, 255u, 256u}) {
        std::vector<COLORREF> colors(count);
        // The multipliers are odd, so each channel takes a different value for each k below 256;
        // the repeats come only from the next loop.
        for (std::uint32_t k = 0; k < count; ++k) colors[k] = RGB(k * 37 & 255, k * 91 & 255, k * 13 & 255);
        // Entry 7 becomes a copy of entry 2, entry 68 of entry 22, and so on; the smallest palette
        // gets no copies.
        for (std::uint32_t k = 7; k < count; k += 61) colors[k] = colors[k / 3];
        auto palette = CImagePalette::FromColors(colors.data(), count);
        ASSERT_TRUE(palette);
        ASSERT_TRUE(palette->BuildLookup());
        // RGB leaves the top byte zero, so this value cannot be mistaken for a grid colour.
        constexpr COLORREF kNone = 0xFFFFFFFF;
        std::vector<COLORREF> firstInCell(32768, kNone);
        // The steps give 29 * 52 * 37 = 55796 colours for 32768 cells, so some cells are certain
        // to be asked more than once.
        for (int r = 0; r < 256; r += 9)
            for (int g = 0; g < 256; g += 5)
                for (int b = 255; b >= 0; b -= 7) {
                    const COLORREF clr = RGB(r, g, b);
                    const std::uint32_t direct = EntryByEntry(palette->Entries(), count, clr);
                    ASSERT_EQ(NearestPaletteEntry(palette->Entries(), count, clr), direct)
                        << count << ", " << clr;
                    COLORREF& first = firstInCell[CPaletteLookup::CellOf(clr)];
                    if (first == kNone)
                        first = clr;
                    // The expected answer is the one for the cell's first colour, not for clr,
                    // because the cell keeps what was found then.
                    ASSERT_EQ(palette->NearestIndex(clr), EntryByEntry(palette->Entries(), count, first))
                        << count << ", " << clr;
                }
    }
}
}  // namespace
