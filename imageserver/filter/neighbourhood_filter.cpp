#include "imageserver/filter/neighbourhood_filter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imageserver/filter/filter_kernels.h"

namespace orv {

// The default covers the 3 x 3 kinds. A new 5 x 5 kind must be listed here, or its kernel would
// read five rows where the ring supplies three.
int FilterRadius(FilterKind kind) {
    switch (kind) {
        case FilterKind::BlurGauss5:
        case FilterKind::BlurMean5:
        case FilterKind::Median5:
            return 2;
        default:
            return 1;
    }
}

namespace {

constexpr int kCacheLine = 64;
// Bytes of results between prefetches of the next line: whole kernel blocks.
constexpr int kPrefetchPiece = 4 * kFilterBlock;

// One picture line in its layout, each row padded on both sides by copies of the edge pixel and
// with room on the right for the kernels' whole blocks.
class PaddedLine {
  public:
    // For width 100, step 3 and radius 2, m_bytes is 300, m_pad 6 and m_span 512 + 32 + 12 = 556
    // bytes per plane. m_span is computed from m_bytes and m_pad, so it must stay declared after
    // them.
    PaddedLine(int width, int radius, FilterLayout layout)
        : m_layout(layout),
          m_bytes(width * layout.step),
          m_pad(radius * layout.step),
          m_span(FilterRowSpan(m_bytes) + kFilterSlack + 2 * m_pad),
          m_data(static_cast<std::size_t>(layout.planes) * m_span, 0) {}

    void Load(int line, FilterLines& lines) {
        std::uint8_t* rows[3] = {Row(0), m_layout.planes > 1 ? Row(1) : nullptr,
                                 m_layout.planes > 2 ? Row(2) : nullptr};
        lines.Read(line, rows);
        const int step = m_layout.step;
        for (int p = 0; p < m_layout.planes; ++p) {
            std::uint8_t* row = Row(p);
            // With step 3 and m_pad 6 the first pixel is copied to offsets -3 and -6, and the last
            // one to m_bytes and m_bytes + 3. This is redone on every load because ring entries
            // are reused.
            for (int i = 1; i * step <= m_pad; ++i) {
                std::memcpy(row - i * step, row, static_cast<std::size_t>(step));
                std::memcpy(row + m_bytes - step + i * step, row + m_bytes - step,
                            static_cast<std::size_t>(step));
            }
        }
    }

    // Points at the first pixel, not the start of the storage, so indexes down to -m_pad are
    // valid.
    std::uint8_t* Row(int plane) { return m_data.data() + static_cast<std::size_t>(plane) * m_span + m_pad; }

  private:
    FilterLayout m_layout;
    int m_bytes;
    int m_pad;
    int m_span;
    std::vector<std::uint8_t> m_data;
};

}  // namespace

void FilterPicture(FilterKind kind, int width, int height, FilterLayout layout, FilterLines& lines) {
    if (width <= 0 || height <= 0)
        return;
    const int radius = FilterRadius(kind);
    const int window = 2 * radius + 1;
    const int bytes = width * layout.step;
    const FilterRowKernel kernel = KernelOf(kind, layout.step);
    std::vector<PaddedLine> ring(static_cast<std::size_t>(window), PaddedLine(width, radius, layout));
    const std::size_t span = static_cast<std::size_t>(FilterRowSpan(bytes));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(layout.planes) * span);
    int loaded = -1;  // the last line read so far
    for (int y = 0; y < height; ++y) {
        const int needed = std::min(y + radius, height - 1);
        while (loaded < needed) {
            ++loaded;
            ring[static_cast<std::size_t>(loaded % window)].Load(loaded, lines);
        }
        if (std::uint8_t* direct = layout.planes == 1 ? lines.Direct(y) : nullptr) {
            // Every line it is a neighbour of is held in the ring already: whole blocks go straight
            // into the line, the last part of one through the output row.
            const std::uint8_t* rows[5];
            for (int dy = -radius; dy <= radius; ++dy) {
                const int line = std::clamp(y + dy, 0, height - 1);
                rows[dy + radius] = ring[static_cast<std::size_t>(line % window)].Row(0);
            }
            const int whole = bytes / kFilterBlock * kFilterBlock;
            // The line the ring loads next is asked of memory piece by piece while this one is
            // worked out of the cache, so that the two overlap instead of taking turns.
            const std::uint8_t* ahead = loaded + 1 < height ? lines.Direct(loaded + 1) : nullptr;
            for (int x = 0; x < whole; x += kPrefetchPiece) {
                const int piece = std::min(kPrefetchPiece, whole - x);
                if (ahead != nullptr) {
                    for (int b = x; b < x + piece; b += kCacheLine) __builtin_prefetch(ahead + b);
                }
                const std::uint8_t* pieceRows[5];
                for (int i = 0; i < window; ++i) pieceRows[i] = rows[i] + x;
                kernel(pieceRows, direct + x, piece);
            }
            if (ahead != nullptr) {
                for (int b = whole; b < bytes; b += kCacheLine) __builtin_prefetch(ahead + b);
            }
            if (whole < bytes) {
                for (int i = 0; i < window; ++i) rows[i] += whole;
                kernel(rows, out.data(), bytes - whole);
                std::memcpy(direct + whole, out.data(), static_cast<std::size_t>(bytes - whole));
            }
            continue;
        }
        const std::uint8_t* results[3] = {};
        for (int p = 0; p < layout.planes; ++p) {
            const std::uint8_t* rows[5];
            for (int dy = -radius; dy <= radius; ++dy) {
                const int line = std::clamp(y + dy, 0, height - 1);
                rows[dy + radius] = ring[static_cast<std::size_t>(line % window)].Row(p);
            }
            kernel(rows, out.data() + static_cast<std::size_t>(p) * span, bytes);
            results[p] = out.data() + static_cast<std::size_t>(p) * span;
        }
        lines.Write(y, results);
    }
}

namespace {

// Lines of colours split into and joined from channel rows.
class ColourFilterLines final : public FilterLines {
  public:
    // Keeps references to the two callbacks, which must outlive this object.
    ColourFilterLines(int width, const ReadFilterLine& read, const WriteFilterLine& write)
        : m_colours(static_cast<std::size_t>(width)), m_read(read), m_write(write) {}

    // Red is the low byte: 0x00332211 splits into 0x11, 0x22 and 0x33.
    void Read(int line, std::uint8_t* const* rows) override {
        m_read(line, m_colours.data());
        for (std::size_t x = 0; x < m_colours.size(); ++x) {
            rows[0][x] = static_cast<std::uint8_t>(m_colours[x]);
            rows[1][x] = static_cast<std::uint8_t>(m_colours[x] >> 8);
            rows[2][x] = static_cast<std::uint8_t>(m_colours[x] >> 16);
        }
    }

    // Reusing the buffer filled by Read loses nothing, since Read has already split those colours
    // into the ring's rows.
    void Write(int line, const std::uint8_t* const* rows) override {
        for (std::size_t x = 0; x < m_colours.size(); ++x) {
            m_colours[x] = static_cast<COLORREF>(rows[0][x]) | static_cast<COLORREF>(rows[1][x]) << 8 |
                           static_cast<COLORREF>(rows[2][x]) << 16;
        }
        m_write(line, m_colours.data());
    }

  private:
    std::vector<COLORREF> m_colours;
    const ReadFilterLine& m_read;
    const WriteFilterLine& m_write;
};

}  // namespace

void FilterPicture(FilterKind kind, int width, int height, const ReadFilterLine& read,
                   const WriteFilterLine& write) {
    // Checked here as well, because a negative width would turn into a huge buffer size in
    // ColourFilterLines.
    if (width <= 0 || height <= 0)
        return;
    ColourFilterLines lines(width, read, write);
    FilterPicture(kind, width, height, kChannelRows, lines);
}

}  // namespace orv
