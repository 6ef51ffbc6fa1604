/*
 * Answers by division where any step of a line lies, so a walk can be clipped and entered midway.
 * The constructor reduces all directions to one case, a major and a minor axis with non-negative
 * extents and separate signs, on which the other methods rely. MinorOffset maps a step to its
 * offset and FirstStepWithOffset goes the other way; StepsInside clips with the latter, and
 * StateAt rebuilds the error term from the former.
 */
#include "imageserver/draw/line_walk.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Wide = __int128;

// Floor of num / den for den > 0.
Wide FloorDiv(Wide num, Wide den) {
    // Division truncates towards zero, so negative inexact quotients need one less: -7 / 2 gives
    // -3, the floor is -4.
    Wide q = num / den;
    if (num % den != 0 && num < 0)
        --q;
    return q;
}

std::int64_t Narrow(Wide v) {
    // Results for bounds far off the line saturate rather than wrap, so they still compare
    // correctly with real steps.
    constexpr Wide kMax = INT64_MAX / 4;
    return static_cast<std::int64_t>(std::clamp(v, -kMax, kMax));
}

}  // namespace

CLineWalk::CLineWalk(int x1, int y1, int x2, int y2) {
    // Widened before subtracting, as the difference of two ints can need 33 bits.
    const std::int64_t dx = std::abs(std::int64_t{x2} - x1);
    const std::int64_t dy = std::abs(std::int64_t{y2} - y1);
    const int sx = x2 < x1 ? -1 : 1;
    const int sy = y2 < y1 ? -1 : 1;
    m_xMajor = dx >= dy;
    if (m_xMajor) {
        m_a1 = x1, m_b1 = y1, m_da = dx, m_db = dy, m_sa = sx, m_sb = sy;
    } else {
        m_a1 = y1, m_b1 = x1, m_da = dy, m_db = dx, m_sa = sy, m_sb = sx;
    }
    m_twoDb = 2 * m_db;
    m_twoDbMinusDa = 2 * (m_db - m_da);
}

std::int64_t CLineWalk::MinorOffset(std::int64_t j) const {
    // ceil(q) = -floor(-q)
    return Narrow(-FloorDiv(Wide{m_da} - Wide{2} * m_db * j, Wide{2} * m_da));
}

// With da = 5 and db = 2, offset 1 gives floor(5 / 4) + 1 = 2, and MinorOffset(2) is indeed 1,
// MinorOffset(1) still 0.
std::int64_t CLineWalk::FirstStepWithOffset(std::int64_t n) const {
    // n(j) >= n  <=>  2 db j - da > 2 da (n - 1)  <=>  j > (2 da n - da) / (2 db)
    return Narrow(FloorDiv(Wide{2} * m_da * n - m_da, Wide{2} * m_db) + 1);
}

SOffsetSteps CLineWalk::OffsetStepsAt(std::int64_t n) const {
    const Wide divisor = Wide{2} * m_db;
    const Wide numerator = Wide{2} * m_da * n - m_da;
    const Wide quotient = FloorDiv(numerator, divisor);
    const Wide step = Wide{2} * m_da;
    // For da = 5, db = 2, n = 1 this is quotient 1, remainder 1, with steps 2 and 2 over divisor
    // 4; Next gives 3 and 3, so offset 2 starts at step 4.
    return {static_cast<std::int64_t>(quotient), static_cast<std::int64_t>(numerator - quotient * divisor),
            static_cast<std::int64_t>(step / divisor), static_cast<std::int64_t>(step % divisor),
            static_cast<std::int64_t>(divisor)};
}

SStepRange CLineWalk::StepsInside(std::int64_t jmin, std::int64_t jmax, std::int64_t aLo, std::int64_t aHi,
                                  std::int64_t bLo, std::int64_t bHi) const {
    SStepRange r{jmin, jmax};
    if (r.IsEmpty() || aLo > aHi || bLo > bHi)
        return {1, 0};

    // Major: a1 + sa j in aLo .. aHi.
    if (m_sa > 0) {
        r.first = std::max(r.first, aLo - m_a1);
        r.last = std::min(r.last, aHi - m_a1);
    } else {
        r.first = std::max(r.first, m_a1 - aHi);
        r.last = std::min(r.last, m_a1 - aLo);
    }
    if (r.IsEmpty())
        return r;

    // Minor: b1 + sb n(j) in bLo .. bHi, that is n(j) in nLo .. nHi; n(j) does not decrease.
    const std::int64_t nLo = m_sb > 0 ? bLo - m_b1 : m_b1 - bHi;
    const std::int64_t nHi = m_sb > 0 ? bHi - m_b1 : m_b1 - bLo;
    // A level line has offset 0 at every step, so the window takes all or none; the divisions
    // below would divide by zero.
    if (m_db == 0) {
        if (nLo > 0 || nHi < 0)
            return {1, 0};
        return r;
    }
    r.first = std::max(r.first, FirstStepWithOffset(nLo));
    // n(j) <= nHi  <=>  2 db j - da <= 2 da nHi
    r.last = std::min(r.last, Narrow(FloorDiv(Wide{2} * m_da * nHi + m_da, Wide{2} * m_db)));
    return r;
}

SWalkState CLineWalk::StateAt(std::int64_t j) const {
    const std::int64_t a = m_a1 + m_sa * j;
    // Step 0 has no predecessor to take an offset from, and returning here also spares a
    // single-point line the division by da = 0.
    if (j == 0)
        return {a, m_b1, -m_da};
    const std::int64_t n = MinorOffset(j - 1);
    const Wide e = -Wide{m_da} + Wide{2} * m_db * j - Wide{2} * m_da * n;
    return {a, m_b1 + m_sb * n, static_cast<std::int64_t>(e)};
}
