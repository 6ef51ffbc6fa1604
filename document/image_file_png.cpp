#include "document/image_file_png.h"

#include <libdeflate.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "document/big_endian.h"
#include "document/pixel_colour.h"
#include "document/png_scanlines.h"
#include "document/png_strips.h"

namespace {

// The fastest of libdeflate's levels: on palette pictures the higher ones save a few percent at twice
// the time, and the files stay smaller than zlib's at its default level.
constexpr int kCompressionLevel = 1;

constexpr BYTE kColourTypeRgb = 2;
constexpr BYTE kColourTypePalette = 3;

// A chunk: its length, its type, its data and the CRC of type and data.
void AppendChunk(std::string& out, const char (&type)[5], const void* data, std::size_t size) {
    AppendBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out.append(static_cast<const char*>(data), size);
    AppendBigEndian(out, libdeflate_crc32(0, out.data() + typeAt, size + 4));
}

// The image data chunk around the zlib stream, whose pieces stay where they are: its length and type
// go at the end of `before`, its CRC into `after`.
void FrameDataChunk(const CBytePieces& stream, std::string& before, std::string& after) {
    static constexpr char kType[] = "IDAT";
    AppendBigEndian(before, static_cast<std::uint32_t>(stream.Size()));
    before.append(kType, 4);
    std::uint32_t crc = libdeflate_crc32(0, kType, 4);
    for (const std::string_view piece : stream.Views())
        crc = libdeflate_crc32(crc, piece.data(), piece.size());
    AppendBigEndian(after, crc);
}

std::string HeaderChunkData(int width, int height, BYTE bitDepth, BYTE colourType) {
    std::string data;
    AppendBigEndian(data, static_cast<std::uint32_t>(width));
    AppendBigEndian(data, static_cast<std::uint32_t>(height));
    data += static_cast<char>(bitDepth);
    data += static_cast<char>(colourType);
    data.append(3, '\0');  // deflate compression, adaptive filtering, no interlace
    return data;
}

struct CFreeCompressor {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// The scanlines of a palette picture as one zlib stream; nothing when the compressor cannot be made.
// Their "up" differences are mostly zeros, which this compressor packs tighter than the striped one.
std::optional<CBytePieces> PaletteCompressed(const SScanlines& scanlines) {
    const std::unique_ptr<libdeflate_compressor, CFreeCompressor> compressor(
        libdeflate_alloc_compressor(kCompressionLevel));
    if (!compressor)
        return {};
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), scanlines.size);
    auto out = std::make_unique_for_overwrite<BYTE[]>(bound);
    const std::size_t size =
        libdeflate_zlib_compress(compressor.get(), scanlines.bytes.get(), scanlines.size, out.get(), bound);
    if (size == 0)
        return {};
    CBytePieces stream;
    stream.Adopt(std::move(out), size);
    return stream;
}

std::optional<CBytePieces> RedGreenBlueCompressed(const SPictureRows& picture) {
    return StripedZlibPieces(static_cast<std::size_t>(picture.width) * 3 + 1, picture.height,
                             [&picture](int first, int count, BYTE* out) {
                                 WriteRedGreenBlueScanlines(picture, first, count, out);
                             });
}

// The scanlines of a picture whose colours are known to be two: the palette takes the colour of the top
// row's last pixel first (counting starts there) and the other one only when some pixel has it, as
// counting the colours would have found them. Nothing when that pixel has neither colour.
std::optional<SScanlines> KnownColourScanlines(const SPictureRows& picture, const SKnownColours& known,
                                               CColourIndexTable& table) {
    const auto rgb = [](COLORREF c) {
        return (std::uint32_t{GetRValue(c)} << 16) | (GetGValue(c) << 8) | GetBValue(c);
    };
    const std::uint32_t first =
        PixelColour(picture.Row(0) + static_cast<std::ptrdiff_t>(picture.width - 1) * picture.bytesPerPixel);
    const std::uint32_t background = rgb(known.background), line = rgb(known.line);
    if (first != background && first != line)
        return {};
    constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;
    const std::uint32_t second = background == line ? kNoColour : first == background ? line : background;
    bool secondSeen = false;
    SScanlines scanlines = TwoColourScanlines(picture, second, secondSeen);
    table.IndexOf(first);
    if (secondSeen)
        table.IndexOf(second);
    return scanlines;
}

}  // namespace

std::optional<CBytePieces> EncodePngPieces(const BITMAPINFO* packed,
                                           const std::optional<SKnownColours>& known) {
    const std::optional<SPictureRows> picture = PictureRowsOf(packed);
    if (!picture)
        return {};
    std::optional<CColourIndexTable> indexed;
    std::optional<CBytePieces> data;
    if (known) {
        indexed.emplace();
        if (std::optional<SScanlines> scanlines = KnownColourScanlines(*picture, *known, *indexed))
            data = PaletteCompressed(*scanlines);
        else
            indexed.reset();
    }
    if (!indexed) {
        if (std::optional<SIndexedPicture> counted = IndexedPicture(*picture)) {
            indexed = std::move(counted->colours);
            data = PaletteCompressed(counted->scanlines);
        } else {
            data = RedGreenBlueCompressed(*picture);
        }
    }
    if (!data)
        return {};
    const int bitDepth = indexed ? IndexBitDepth(*indexed) : 8;

    std::string head("\x89PNG\r\n\x1a\n", 8);
    const std::string header = HeaderChunkData(picture->width, picture->height, static_cast<BYTE>(bitDepth),
                                               indexed ? kColourTypePalette : kColourTypeRgb);
    AppendChunk(head, "IHDR", header.data(), header.size());
    if (indexed)
        AppendChunk(head, "PLTE", indexed->Colours().data(), indexed->Colours().size() * 3);
    std::string tail;
    FrameDataChunk(*data, head, tail);
    AppendChunk(tail, "IEND", nullptr, 0);
    CBytePieces out;
    out.Append(head);
    out.Append(std::move(*data));
    out.Append(tail);
    return out;
}

std::optional<std::string> EncodePngFile(const BITMAPINFO* packed) {
    const std::optional<CBytePieces> pieces = EncodePngPieces(packed);
    if (!pieces)
        return {};
    return pieces->Joined();
}
