/*
 * Gives the grid its checked pixel access: SetColor packs a colour and goes through SetValue,
 * which alone stores and counts.
 */
#include "tests/imageserver/draw/value_grid.h"

#include <gtest/gtest.h>

std::set<std::pair<int, int>> CValueGrid::Changed(int background) const {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (At(x, y) != background)
                out.insert({x, y});
    return out;
}

HRESULT CValueGrid::GetColor(COLORREF* clr, int x, int y) {
    EXPECT_TRUE(Inside(x, y)) << "read outside at " << x << ", " << y;
    // EXPECT_TRUE records a failure but carries on, so this second check is what keeps the vector
    // from being indexed out of range.
    if (!Inside(x, y))
        return IMG_E_RANGE;
    const int v = At(x, y);
    *clr = RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
    return S_OK;
}

HRESULT CValueGrid::SetValue(int x, int y, int value) {
    EXPECT_TRUE(Inside(x, y)) << "write outside at " << x << ", " << y;
    if (!Inside(x, y))
        return IMG_E_RANGE;
    m_values[Index(x, y)] = value;
    ++m_writes;
    return S_OK;
}

// RGB(1, 2, 3) is stored as 0x010203.
HRESULT CValueGrid::SetColor(int x, int y, COLORREF clr) {
    return SetValue(x, y, GetBValue(clr) | GetGValue(clr) << 8 | GetRValue(clr) << 16);
}
