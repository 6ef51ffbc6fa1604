// CValueGrid: a 24-bit pixel store behind IImageValues, for testing the line algorithms on their
// own. Values are B | G << 8 | R << 16, colours COLORREF; every write is counted.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "imageserver/interfaces/i_image_values.h"

// Through the interface only GetColor, SetValue and SetColor do any work. The other pixel calls
// return E_NOTIMPL and leave their outputs untouched, so an algorithm that comes to rely on one of
// them needs it implemented here first.
class CValueGrid final : public IImageValues {
  public:
    // The default fill of 0 equals the default background of Changed, so a new grid reports no
    // changed pixels. With another fill, pass the same value to Changed.
    CValueGrid(int width, int height, int value = 0)
        : m_width(width), m_height(height), m_values(static_cast<size_t>(width) * height, value) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // No bounds check here: the caller must stay inside the grid.
    int At(int x, int y) const { return m_values[Index(x, y)]; }
    // Counts repeated writes to one pixel separately, which Changed cannot show.
    long Writes() const { return m_writes; }
    // Pixels whose value differs from background.
    std::set<std::pair<int, int>> Changed(int background = 0) const;

    HRESULT QueryInterface(REFIID, void**) override { return E_NOTIMPL; }
    // The counts are constant and Release deletes nothing, so whoever declares the grid owns it
    // and must outlive its users.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }

    HRESULT GetColor(COLORREF* clr, int x, int y) override;
    HRESULT GetColorRow(int, COLORREF*, int, int) override { return E_NOTIMPL; }
    HRESULT GetColorRowAll(int, COLORREF*) override { return E_NOTIMPL; }
    HRESULT GetValueColumn(int, int*, int, int) override { return E_NOTIMPL; }
    HRESULT GetValueColumnAll(int, int*) override { return E_NOTIMPL; }
    HRESULT GetValue(int*, int, int) override { return E_NOTIMPL; }
    HRESULT GetValueRow(int, int*, int, int) override { return E_NOTIMPL; }
    HRESULT GetValueRowAll(int, int*) override { return E_NOTIMPL; }
    HRESULT ValuesToColors(COLORREF*, const int*, int) override { return E_NOTIMPL; }
    HRESULT ColorOnValue(COLORREF*, int) override { return E_NOTIMPL; }
    HRESULT ColorsToValues(int*, const COLORREF*, int) override { return E_NOTIMPL; }
    HRESULT ValueOnColor(int*, COLORREF) override { return E_NOTIMPL; }
    HRESULT SetValue(int x, int y, int value) override;
    HRESULT SetValueRow(int, const int*, int, int) override { return E_NOTIMPL; }
    HRESULT SetValueRowAll(int, const int*) override { return E_NOTIMPL; }
    HRESULT SetColor(int x, int y, COLORREF clr) override;
    HRESULT SetColorRow(int, const COLORREF*, int, int) override { return E_NOTIMPL; }
    HRESULT SetColorRowAll(int, const COLORREF*) override { return E_NOTIMPL; }
    HRESULT TraceContour(COLORREF, int*, POINT**) override { return E_NOTIMPL; }

  private:
    // Rows lie one after another: in a grid 5 wide, (2, 3) is element 17. The cast comes first so
    // that the product is formed in size_t.
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * m_width + x; }
    bool Inside(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }

    int m_width, m_height;
    std::vector<int> m_values;
    long m_writes = 0;
};
