/*
 * Runs the ten filter methods through one private method, Run, which changes the image's own rows.
 * Run wraps the image state in a CImageFilterLines and hands it to orv::FilterPicture, which calls
 * back into Read, Direct and Write line by line. Layout picks the path: rows of 24 and 32 bits
 * travel as raw bytes, and every other depth goes through CColourLines as separate red, green and
 * blue rows.
 */
#include "imageserver/filter/image_filter_part.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "imageserver/core/orv_object.h"
#include "imageserver/shared/colour_lines.h"
#include "imageserver/shared/image_access.h"

namespace {

// The picture's lines for the filter: 24- and 32-bit rows filtered as they are stored (interleaved
// blue, green, red), other depths as channel rows of their colours through IImageValues.
class CImageFilterLines final : public orv::FilterLines {
  public:
    CImageFilterLines(const CDibState& state, CColourLines& colours) : m_state(state), m_colours(colours) {}

    orv::FilterLayout Layout() const {
        // 24 bits give 3 and 32 bits give 4; 16 bits give 2 and smaller depths 1 or 0, which all
        // fall to channel rows.
        const int step = m_state.BitCount() / 8;
        return step == 3 || step == 4 ? orv::FilterLayout{1, step} : orv::kChannelRows;
    }

    void Read(int line, std::uint8_t* const* rows) override {
        const int width = m_state.Width();
        const orv::FilterLayout layout = Layout();
        if (layout.planes == 1) {
            std::memcpy(rows[0], m_state.Line(line), static_cast<std::size_t>(width) * layout.step);
            return;
        }
        const COLORREF* c = m_colours.Read(line);
        for (int x = 0; x < width; ++x) {
            rows[0][x] = GetRValue(c[x]);
            rows[1][x] = GetGValue(c[x]);
            rows[2][x] = GetBValue(c[x]);
        }
    }

    // 24-bit lines take the results as they are; a 32-bit one has its fourth bytes cleared by Write.
    std::uint8_t* Direct(int line) override {
        return m_state.BitCount() == 24 ? m_state.Line(line) : nullptr;
    }

    void Write(int line, const std::uint8_t* const* rows) override {
        const int width = m_state.Width();
        const orv::FilterLayout layout = Layout();
        if (layout.planes == 1) {
            BYTE* p = m_state.Line(line);
            std::memcpy(p, rows[0], static_cast<std::size_t>(width) * layout.step);
            // The kernels filter the fourth byte like the colours, so the copied row carries a
            // result there that has to be overwritten.
            if (layout.step == 4) {
                for (int x = 0; x < width; ++x) p[4 * x + 3] = 0;  // a colour's value has a top byte of 0
            }
            return;
        }
        // The width stays the same during a run, so only the first call allocates.
        m_row.resize(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x)
            m_row[static_cast<std::size_t>(x)] = RGB(rows[0][x], rows[1][x], rows[2][x]);
        m_colours.Write(line, m_row.data());
    }

  private:
    const CDibState& m_state;
    CColourLines& m_colours;
    std::vector<COLORREF> m_row;
};

}  // namespace

// An image without content is refused before anything is built. FilterPicture allocates its
// buffers before it reads the first line, so running out of memory there leaves the pixels as they
// were.
HRESULT CImageFilterPart::Run(orv::FilterKind kind) {
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    try {
        // lines keeps references to state and colours, so colours must be declared first and
        // outlive it.
        CColourLines colours(Dib().Image(), Dib().Values(), state.Width());
        CImageFilterLines lines(state, colours);
        orv::FilterPicture(kind, state.Width(), state.Height(), lines.Layout(), lines);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

// This method and the nine below differ only in the kind they pass, and return Run's result as it
// is: S_OK, IMG_E_EMPTY or E_OUTOFMEMORY.
HRESULT CImageFilterPart::BlurGauss3() {
    return Run(orv::FilterKind::BlurGauss3);
}

HRESULT CImageFilterPart::BlurMean3() {
    return Run(orv::FilterKind::BlurMean3);
}

HRESULT CImageFilterPart::BlurGauss5() {
    return Run(orv::FilterKind::BlurGauss5);
}

HRESULT CImageFilterPart::BlurMean5() {
    return Run(orv::FilterKind::BlurMean5);
}

HRESULT CImageFilterPart::Median3() {
    return Run(orv::FilterKind::Median3);
}

HRESULT CImageFilterPart::Median5() {
    return Run(orv::FilterKind::Median5);
}

HRESULT CImageFilterPart::SharpenSoft4() {
    return Run(orv::FilterKind::SharpenSoft4);
}

HRESULT CImageFilterPart::SharpenSoft8() {
    return Run(orv::FilterKind::SharpenSoft8);
}

HRESULT CImageFilterPart::Sharpen4() {
    return Run(orv::FilterKind::Sharpen4);
}

HRESULT CImageFilterPart::Sharpen8() {
    return Run(orv::FilterKind::Sharpen8);
}
