#include "document/doc_clipboard.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "document/row_padding.h"

namespace {

ClipboardSink& Sink() {
    static ClipboardSink sink;
    return sink;
}

constexpr DWORD kBitFields = 3;

}  // namespace

ClipboardSink SetClipboardSink(ClipboardSink sink) {
    return std::exchange(Sink(), std::move(sink));
}

std::size_t PackedDibSize(const BITMAPINFOHEADER& header) {
    const std::size_t bits = header.biBitCount;
    std::size_t table = 0;
    if (bits == 1 || bits == 4 || bits == 8)
        table = 4 * (header.biClrUsed ? std::size_t{header.biClrUsed} : std::size_t{1} << bits);
    else if ((bits == 16 || bits == 32) && header.biCompression == kBitFields)
        table = 12;
    // Widths and heights are taken as magnitudes: a top-down bitmap has as many rows as a bottom-up one.
    const std::size_t width = static_cast<std::size_t>(std::abs(std::int64_t{header.biWidth}));
    const std::size_t height = static_cast<std::size_t>(std::abs(std::int64_t{header.biHeight}));
    const std::size_t stride = (width * bits + 31) / 32 * 4;
    return sizeof(BITMAPINFOHEADER) + table + stride * height;
}

bool CopyDibToClipboard(const BITMAPINFOHEADER* header) {
    if (!header || !Sink())
        return false;
    std::string copy;
    const std::string_view block =
        WithZeroRowPadding(reinterpret_cast<const BITMAPINFO*>(header), PackedDibSize(*header), copy);
    return Sink()(block.data(), block.size());
}
