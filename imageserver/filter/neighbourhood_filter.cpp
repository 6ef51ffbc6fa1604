#include "imageserver/filter/neighbourhood_filter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imageserver/filter/filter_kernels.h"

namespace orv {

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

// One picture line split into three channel rows, each padded on both sides by the edge pixel and
// with room on the right for the kernels' whole blocks.
class PlanarLine {
  public:
    PlanarLine(int width, int pad)
        : m_width(width),
          m_pad(pad),
          m_span(FilterRowSpan(width) + kFilterSlack + 2 * pad),
          m_bytes(3 * static_cast<std::size_t>(m_span), 0) {}

    void Load(const COLORREF* colours) {
        for (int ch = 0; ch < 3; ++ch) {
            std::uint8_t* row = Channel(ch);
            const int shift = 8 * ch;
            for (int x = 0; x < m_width; ++x) row[x] = static_cast<std::uint8_t>(colours[x] >> shift);
            for (int p = 1; p <= m_pad; ++p) {
                row[-p] = row[0];
                row[m_width - 1 + p] = row[m_width - 1];
            }
        }
    }

    std::uint8_t* Channel(int ch) { return m_bytes.data() + static_cast<std::size_t>(ch) * m_span + m_pad; }

  private:
    int m_width;
    int m_pad;
    int m_span;
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace

void FilterPicture(FilterKind kind, int width, int height, const ReadFilterLine& read,
                   const WriteFilterLine& write) {
    if (width <= 0 || height <= 0)
        return;
    const int radius = FilterRadius(kind);
    const int window = 2 * radius + 1;
    const FilterRowKernel kernel = KernelOf(kind);
    std::vector<PlanarLine> ring(static_cast<std::size_t>(window), PlanarLine(width, radius));
    std::vector<COLORREF> colours(static_cast<std::size_t>(width));
    const std::size_t span = static_cast<std::size_t>(FilterRowSpan(width));
    std::vector<std::uint8_t> out(3 * span);
    int loaded = -1;  // the last line read so far
    for (int y = 0; y < height; ++y) {
        const int needed = std::min(y + radius, height - 1);
        while (loaded < needed) {
            ++loaded;
            read(loaded, colours.data());
            ring[static_cast<std::size_t>(loaded % window)].Load(colours.data());
        }
        for (int ch = 0; ch < 3; ++ch) {
            const std::uint8_t* rows[5];
            for (int dy = -radius; dy <= radius; ++dy) {
                const int line = std::clamp(y + dy, 0, height - 1);
                rows[dy + radius] = ring[static_cast<std::size_t>(line % window)].Channel(ch);
            }
            kernel(rows, out.data() + static_cast<std::size_t>(ch) * span, width);
        }
        const std::uint8_t* r = out.data();
        const std::uint8_t* g = r + span;
        const std::uint8_t* b = g + span;
        for (int x = 0; x < width; ++x) {
            colours[x] = static_cast<COLORREF>(r[x]) | static_cast<COLORREF>(g[x]) << 8 |
                         static_cast<COLORREF>(b[x]) << 16;
        }
        write(y, colours.data());
    }
}

}  // namespace orv
