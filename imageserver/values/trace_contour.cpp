#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "imageserver/values/contour_simplify.h"
#include "imageserver/values/image_values_part.h"
#include "platform/com.h"

namespace {

// Walks the outline of the region that holds `start` with 4-connected unit steps, keeping the
// region on the right: left, straight, right, back. Ends at the start point, or when the walk has
// made more steps than the image has pixel sides (it then cycles without reaching the start).
std::vector<POINT> WalkOutline(IImageValues* values, SIZE size, int target, POINT start,
                               std::uint64_t stepLimit) {
    auto inside = [&](POINT q) {
        if (q.x < 0 || q.y < 0 || q.x >= size.cx || q.y >= size.cy)
            return false;
        int v = 0;
        return SUCCEEDED(values->GetValue(&v, q.x, q.y)) && v == target;
    };
    std::vector<POINT> list{start};
    POINT p{start.x - 1, start.y};
    POINT c = start;
    for (std::uint64_t steps = 0; steps < stepLimit; ++steps) {
        const int dx = c.x - p.x, dy = c.y - p.y;
        const POINT candidates[4] = {{c.x + dy, c.y - dx}, {c.x + dx, c.y + dy}, {c.x - dy, c.y + dx}, p};
        const POINT* chosen = nullptr;
        for (const POINT& q : candidates) {
            if (inside(q)) {
                chosen = &q;
                break;
            }
        }
        if (chosen == nullptr || *chosen == list.front())
            break;
        list.push_back(*chosen);
        p = c;
        c = *chosen;
    }
    return list;
}

}  // namespace

HRESULT CImageValuesPart::TraceContour(COLORREF clr, int* count, POINT** points) {
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_NOIMAGE;
    if (count == nullptr || points == nullptr)
        return E_INVALIDARG;
    *count = 0;
    *points = nullptr;

    int target = 0;
    HRESULT hr = ValueOnColor(&target, clr);
    RETURN_IF_FAILED(hr);

    const int width = state.Width(), height = state.Height();
    if (width == 0 || height == 0)
        return S_FALSE;  // no pixel, so no contour: nothing to allocate or walk for the long side
    std::unique_ptr<int[]> row(new (std::nothrow) int[static_cast<std::size_t>(width) + 1]);
    if (!row)
        return E_OUTOFMEMORY;
    POINT start{-1, -1};
    for (int y = 0; y < height && start.x < 0; ++y) {
        GetValueRowAll(y, row.get());
        for (int x = 0; x < width; ++x) {
            if (row[x] == target) {
                start = {x, y};
                break;
            }
        }
    }
    if (start.x < 0)
        return S_FALSE;

    try {
        const std::uint64_t stepLimit =
            4 * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) + 4;
        std::vector<POINT> list = WalkOutline(this, SIZE{width, height}, target, start, stepLimit);
        RemoveContourCorners(list);
        CollapseContourRuns(list);
        auto* out = static_cast<POINT*>(CoTaskMemAlloc(list.size() * sizeof(POINT)));
        if (out == nullptr)
            return E_OUTOFMEMORY;
        std::memcpy(out, list.data(), list.size() * sizeof(POINT));
        *count = static_cast<int>(list.size());
        *points = out;
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}
