// An image object in memory that records what a build draws into it, for tests that look at the lines
// rather than the pixels.
#pragma once

#include <cstring>
#include <vector>

#include "imageserver/interfaces/i_image.h"
#include "imageserver/interfaces/i_image_draw.h"

// One record serves both drawing calls. Whole-pixel coordinates fit a double exactly, and
// antialiased tells which call was made.
struct DrawnLine {
    double x1, y1, x2, y2, width;
    COLORREF colour;
    bool antialiased;
};

class CFakeImage final : public IImage, public IImageDraw {
  public:
    explicit CFakeImage(SIZE size) : m_size(size) {}

    std::vector<DrawnLine> lines;
    // Starts at 1 for the creator's own reference, so balanced use by a build brings it back to 1.
    ULONG references = 1;

    // IUnknown, shared by both interfaces.
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (ppv == nullptr)
            return E_POINTER;
        // IUnknown is answered through IImage. Both bases derive from it, so a direct cast would
        // be ambiguous, and COM wants the same IUnknown pointer whichever interface is asked.
        if (riid == IID_IImage || riid == IID_IUnknown) {
            *ppv = static_cast<IImage*>(this);
        } else if (riid == IID_IImageDraw) {
            *ppv = static_cast<IImageDraw*>(this);
        } else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        // The caller owns this reference and has to release it. The count is shared by both
        // interfaces.
        ++references;
        return S_OK;
    }
    ULONG AddRef() override { return ++references; }
    // Only counts and never deletes, so the object can live on the stack and be inspected after
    // the last release.
    ULONG Release() override { return --references; }

    // IImage: only the size is answered.
    HRESULT GetSize(SIZE* size) override {
        *size = m_size;
        return S_OK;
    }
    HRESULT Create(int, SIZE, WORD, const COLORREF*) override { return E_NOTIMPL; }
    HRESULT CopyFrom(IImage*) override { return E_NOTIMPL; }
    HRESULT Attach(PIMGINFO, BYTE*) override { return E_NOTIMPL; }
    HRESULT AttachDib(PIMGINFO) override { return E_NOTIMPL; }
    HRESULT Detach(PIMGINFO*, BYTE**) override { return E_NOTIMPL; }
    HRESULT DetachDib(PIMGINFO*) override { return E_NOTIMPL; }
    HRESULT GetPackedDib(PIMGINFO*) override { return E_NOTIMPL; }
    HRESULT GetInfo(PIMGINFO*) override { return E_NOTIMPL; }
    // There are no pixels behind this image, so code that asks for them gets an error instead of a
    // pointer.
    HRESULT GetBits(BYTE**) override { return E_NOTIMPL; }
    BOOL IsCreated() override { return TRUE; }
    HRESULT Destroy() override { return E_NOTIMPL; }
    // 24 bits a pixel agrees with the answer of IsPaletted below.
    HRESULT GetDepthColor(int* depth) override {
        *depth = 24;
        return S_OK;
    }
    // S_FALSE means no but is still a success code: SUCCEEDED would take it for yes, so callers
    // must compare with S_OK.
    HRESULT IsPaletted() override { return S_FALSE; }
    HRESULT GetPalette(WORD*, COLORREF**) override { return E_NOTIMPL; }
    HRESULT IsCompatible(IImage*) override { return E_NOTIMPL; }

    // IImageDraw: lines are recorded.
    HRESULT DrawLine(int x1, int y1, int x2, int y2, int width, COLORREF clr) override {
        lines.push_back({double(x1), double(y1), double(x2), double(y2), double(width), clr, false});
        return S_OK;
    }
    HRESULT DrawLineAA(double x1, double y1, double x2, double y2, double width, COLORREF clr) override {
        lines.push_back({x1, y1, x2, y2, width, clr, true});
        return S_OK;
    }
    // Accepted so that a build can clear its background, but not recorded: lines holds nothing but
    // lines.
    HRESULT Fill(COLORREF) override { return S_OK; }
    HRESULT FillValue(int) override { return E_NOTIMPL; }
    HRESULT FlipHorizontal() override { return E_NOTIMPL; }
    HRESULT FlipVertical() override { return E_NOTIMPL; }
    HRESULT Reserved1(int, int) override { return E_NOTIMPL; }
    HRESULT Reserved2(int) override { return E_NOTIMPL; }
    HRESULT Reserved3(int) override { return E_NOTIMPL; }
    HRESULT DrawLineValue(int, int, int, int, int, int) override { return E_NOTIMPL; }
    // Fails without recording, so a line sent this way would be missing from lines.
    HRESULT DrawLineAAInt(int, int, int, int, double, COLORREF) override { return E_NOTIMPL; }

  private:
    SIZE m_size;
};
