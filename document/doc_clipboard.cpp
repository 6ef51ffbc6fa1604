/*
 * Sizes a packed bitmap from its header and passes its bytes to one replaceable sink shared by the
 * whole program. Copying stops before any sizing when the header is null or no sink is installed.
 */
#include "document/doc_clipboard.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "document/row_padding.h"
#include "platform/bitmap_geometry.h"

namespace {

// Built on first call, so a sink can be installed even while other globals are still being
// constructed.
ClipboardSink& Sink() {
    static ClipboardSink sink;
    return sink;
}

}  // namespace

ClipboardSink SetClipboardSink(ClipboardSink sink) {
    return std::exchange(Sink(), std::move(sink));
}

std::size_t PackedDibSize(const BITMAPINFOHEADER& header) {
    // Widths and heights are taken as magnitudes: a top-down bitmap has as many rows as a bottom-up one.
    const std::int64_t width = std::abs(std::int64_t{header.biWidth});
    const std::uint64_t height = static_cast<std::uint64_t>(std::abs(std::int64_t{header.biHeight}));
    return static_cast<std::size_t>(sizeof(BITMAPINFOHEADER) + DibTableBytes(header) +
                                    DibStride(width, header.biBitCount) * height);
}

bool CopyDibToClipboard(const BITMAPINFOHEADER* header) {
    if (!header || !Sink())
        return false;
    // Must outlive the sink call: block may point into this string instead of the caller's bitmap.
    std::string copy;
    const std::string_view block =
        WithZeroRowPadding(reinterpret_cast<const BITMAPINFO*>(header), PackedDibSize(*header), copy);
    return Sink()(block.data(), block.size());
}
